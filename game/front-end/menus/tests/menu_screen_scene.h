#pragma once
// Two screens under one canvas with the UI host and the world's input service: the level select (a
// canvas group) and a menu screen with its content and dark background groups, opened by a button on
// the level select and closed by one on its content. Frames last 0.125 s, so a fade of 1 s takes eight.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/menus/main_menu_screen.h"
#include "testkit/game/front_end_scene.h"

namespace menutest {

/// A screen that counts its layout rebuilds.
class CountingScreen : public MainMenuScreen {
  public:
    int rebuilds = 0;
    void ForceLayoutRebuild() override { ++rebuilds; }
};

template <class Screen = CountingScreen>
struct MenuScreenScene : frontendtest::FrontEndScene {
    InputService* input = nullptr;
    engine::CanvasGroup* levelSelect = nullptr;
    Screen* screen = nullptr;
    engine::CanvasGroup* content = nullptr;
    engine::CanvasGroup* dark = nullptr;
    engine::Button* open = nullptr;
    engine::Button* close = nullptr;

    explicit MenuScreenScene(bool fadeBackgroundFirst = false) : FrontEndScene(0.125f) {
        RegisterComponent<CountingScreen, MainMenuScreen>("Tests.CountingScreen");
        input = AddInput();
        levelSelect = Group("Level Select", nullptr);
        engine::GameObject* screenObject = ui.Box("Screen", 0, 0, 200, 100)->gameObject();
        screen = screenObject->AddComponent<Screen>();
        dark = Group("Dark BG", screenObject);
        content = Group("Content", screenObject);
        screen->defaultFadeFromCanvas = levelSelect;
        screen->menuGroup = content;
        screen->darkBGGroup = dark;
        screen->fadeBackgroundFirst = fadeBackgroundFirst;
        open = BoundButton("Open", screen, "FadeInMenu", levelSelect->gameObject());
        open->onClick.persistentCalls[0].mode = engine::PersistentListenerMode::Bool;
        open->onClick.persistentCalls[0].boolArgument = true;
        close = BoundButton("Close", screen, "FadeOutMenu", content->gameObject());
        content->gameObject()->SetActive(false);
        dark->gameObject()->SetActive(false);
        screenObject->SetActive(false);
        world().Step();
    }

    engine::CanvasGroup* Group(const std::string& name, engine::GameObject* parent) {
        return ui.Box(name, 0, 0, 200, 100, parent)
            ->gameObject()
            ->template AddComponent<engine::CanvasGroup>();
    }

    bool InputLocked() const { return !input->GetInputState() || !host->UITouchEnabled(); }
    bool InputOn() const { return input->GetInputState() && host->UITouchEnabled(); }
    static bool Active(const engine::Component* c) { return c->gameObject()->activeInHierarchy(); }
};

}  // namespace menutest
