#pragma once
// The China login screen over the stand-in login library on "Android": the dialog and the toast with
// their labels (both hidden), three buttons bound by name, a fade-in bookmark, and a game flow service
// whose level map has one level ("L1") and the front end. Scene loads are recorded and refused.

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/ui/text.h"
#include "game/boot/game_types.h"
#include "game/editions/china/china_splash.h"
#include "game/editions/pirsk/platform/tests/adapter_control.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "platform/pirsk-adapter/android/pirsk_publisher_classes.h"
#include "testkit/game/front_end_scene.h"

namespace chinatest {

struct ChinaScene {
    frontendtest::FrontEndScene s{0.25f};
    std::vector<std::string> requested;  ///< scene loads asked for, in order
    LevelMap* map = nullptr;
    SceneList* l1 = nullptr;
    GameFlowService* flow = nullptr;
    PlayerProgressService* progress = nullptr;

    ChinaScene() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        platform::pirsk::RegisterPublisherClasses();
        RegisterGameTypes();
        ChinaSplash::ResetStatics();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        LoadingScene::nextSceneToLoad.clear();
        // Scene changes are asked for and recorded, and refused, so that the screen stays to be looked at.
        engine::SceneManager::SetSceneSource({[this](const std::string& path) {
                                                  requested.push_back(path);
                                                  return false;
                                              },
                                              [](engine::Scene&, const std::string&) { return false; }});
        world().log().AllowError("couldn't be loaded");
        map = engine::Object::Create<LevelMap>();
        map->name = "Map";
        l1 = engine::Object::Create<SceneList>();
        l1->name = "L1";
        l1->scenes.emplace_back("s/L1a.json");
        map->sceneLists = {engine::Ref<SceneList>(l1)};
        map->frontEnd = "s/FrontEnd.json";
        flow = world().Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = engine::Ref<LevelMap>(map);
        progress = world().Spawn<PlayerProgressService>("GlobalComponents");
        world().Spawn<TimeTracker>("Tracker");
    }
    ~ChinaScene() {
        engine::SceneManager::SetSceneSource({});
        for (engine::Object* asset : {static_cast<engine::Object*>(map), static_cast<engine::Object*>(l1)})
            engine::Object::DestroyImmediate(asset);
    }

    testkit::TestWorld& world() { return s.world(); }
};

struct LoginScreen : ChinaScene {
    Pirsk::testing::AdapterControl adapter;
    ChinaSplash* splash = nullptr;
    engine::GameObject* dialog = nullptr;
    engine::GameObject* toastObject = nullptr;
    engine::Text* info = nullptr;
    engine::Text* toast = nullptr;
    engine::Button* mirelo = nullptr;
    engine::Button* yoro = nullptr;
    engine::Button* guest = nullptr;

    /// Builds the screen with the platform apps installed as given, and runs its start step.
    void Build(bool mireloInstalled = true, bool yoroInstalled = true) {
        adapter.SetInstalled(1, mireloInstalled);
        adapter.SetInstalled(2, yoroInstalled);
        engine::GameObject* object = world().Create("ChinaSplash");
        object->SetActive(false);
        splash = object->AddComponent<ChinaSplash>();
        dialog = s.ui.Box("Dialog", 0, 60, 200, 40)->gameObject();
        info = s.ui.LabelAt("Info", 0, 0, 200, 20, "", 10, dialog);
        dialog->SetActive(false);
        toastObject = s.ui.Box("Toast", 0, 40, 200, 20)->gameObject();
        toast = s.ui.LabelAt("ToastText", 0, 0, 200, 20, "", 10, toastObject);
        toastObject->SetActive(false);
        mirelo = s.BoundButton("Mirelo", splash, "SignInToMirelo");
        yoro = s.BoundButton("Yoro", splash, "SingInToYoro");
        guest = s.BoundButton("Guest", splash, "PlayAsGuest");
        splash->messageDialog = engine::Ref<engine::GameObject>(dialog);
        splash->messageToast = engine::Ref<engine::GameObject>(toastObject);
        splash->infoText = engine::Ref<engine::Text>(info);
        splash->toast = engine::Ref<engine::Text>(toast);
        splash->buttonMirelo = engine::Ref<engine::Button>(mirelo);
        splash->buttonYoro = engine::Ref<engine::Button>(yoro);
        splash->buttonGuest = engine::Ref<engine::Button>(guest);
        splash->fadeInLoading = engine::Ref<GameLogic::Bookmark>(s.Bookmark("FadeIn"));
        object->SetActive(true);
        world().Step();  // start step
        adapter.WaitIdle();
        adapter.ClearCallLog();
    }

    /// The library's calls since the last look, as "Name(args)".
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& call : adapter.CallLog()) {
            std::string args;
            for (const auto& a : call["args"]) args += (args.empty() ? "" : ",") + a.dump();
            out.push_back(call["name"].get<std::string>() + "(" + args + ")");
        }
        adapter.ClearCallLog();
        return out;
    }
    /// Lets every message the library sent reach the main thread.
    void Deliver(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            adapter.WaitIdle();
            world().Step();
        }
    }
    bool ButtonsEnabled() const {
        return mirelo->interactable() && yoro->interactable() && guest->interactable();
    }
    bool ButtonsDisabled() const {
        return !mirelo->interactable() && !yoro->interactable() && !guest->interactable();
    }
    bool ToastShows(const std::string_view text) const {
        return toastObject->activeSelf() && toast->text == text;
    }
    bool DialogShows(const std::string_view text) const { return dialog->activeSelf() && info->text == text; }
};

}  // namespace chinatest
