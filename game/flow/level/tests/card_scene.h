#pragma once
// A level scene for the title and end cards: the in-level UI screen with the world's input service,
// the UI host's title, end and button groups, a pause menu with its menu button, panels and quit
// dialogue, and the game flow service. Frames last 1/64 s, so every elapsed time is exact in 32-bit
// floats; Frame(n) steps until frame n (0 is the scene's first) has run.

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/register_flow_types.h"
#include "game/front-end/host/pause_menu_controller.h"
#include "game/front-end/menus/continue_button_controller.h"
#include "game/logic/nodes/input_switch_nodes.h"
#include "game/logic/post_title_in_fast_forward_node.h"
#include "game/logic/post_title_node.h"
#include "game/logic/save_service.h"
#include "game/logic/socket.h"
#include "testkit/game/front_end_scene.h"

namespace cardtest {

struct Parts {
    bool pauseMenu = true;
    bool endGroup = true;
};

struct CardScene : frontendtest::FrontEndScene {
    InputService* input = nullptr;
    GameLogic::SaveService* save = nullptr;
    engine::CanvasGroup* title = nullptr;
    engine::CanvasGroup* titleButton = nullptr;
    engine::CanvasGroup* end = nullptr;
    engine::CanvasGroup* endButton = nullptr;
    PauseMenuController* menu = nullptr;
    engine::Image* menuImage = nullptr;
    engine::Button* menuButton = nullptr;
    engine::Transform* pausePanel = nullptr;
    engine::Transform* quitPanel = nullptr;
    engine::CanvasGroup* quitDialog = nullptr;
    GameFlowService* flow = nullptr;
    int frame = -1;

    explicit CardScene(Parts parts = {}, bool titleRequested = true) : FrontEndScene(1.0f / 64.0f) {
        RegisterFlowTypes();
        input = AddInput();
        save = GameLogic::SaveService::Instance().Get();
        engine::GameObject* hostObject = host->gameObject();
        title = Group("Title", hostObject);
        titleButton = Group("Title Button", hostObject);
        host->titleGroup = title;
        host->titleButtonGroup = titleButton;
        end = Group("End", hostObject);
        endButton = Group("End Button", hostObject);
        if (parts.endGroup) host->endGroup = end;
        host->endButtonGroup = endButton;
        if (parts.pauseMenu) {
            menu = world().Spawn<PauseMenuController>("Pause Menu");
            menuImage = ui.ImageAt("Menu Button", 0, 80, 20, 20, engine::Color(1, 1, 1, 1), hostObject);
            if (menuImage->canvasRenderer() == nullptr)
                menuImage->gameObject()->AddComponent<engine::CanvasRenderer>();
            menuButton = menuImage->gameObject()->AddComponent<engine::Button>();
            pausePanel = ui.Box("Pause Panel", 0, 0, 200, 100, hostObject)->gameObject()->transform();
            quitPanel = ui.Box("Quit Panel", 0, 0, 200, 100, hostObject)->gameObject()->transform();
            quitDialog = quitPanel->gameObject()->AddComponent<engine::CanvasGroup>();
            menu->menuButtonImage = menuImage;
            menu->menuButton = menuButton;
            menu->pausePanel = engine::Ref<engine::Transform>(pausePanel);
            menu->quitGamePanel = engine::Ref<engine::Transform>(quitPanel);
            menu->quitDialogCanvasGroup = quitDialog;
        }
        flow = world().Spawn<GameFlowService>("Game Flow");
        if (titleRequested)
            GameFlowService::ForceStartSequence();
        else
            GameFlowService::ForceStartSequenceOff();
    }

    engine::CanvasGroup* Group(const std::string& name, engine::GameObject* parent) {
        return ui.Box(name, 0, 0, 200, 100, parent)->gameObject()->AddComponent<engine::CanvasGroup>();
    }

    /// Steps until frame n has run.
    void Frame(int n) {
        while (frame < n) {
            world().Step();
            ++frame;
        }
    }

    StartSequence::SequenceState Title() const { return flow->startSequence.currentState(); }
    EndSequence::SequenceState EndCard() const { return flow->endSequence.currentState(); }

    /// The first frame whose state differs from the current one (frames run up to it).
    int FrameLeaving(StartSequence::SequenceState state) {
        while (Title() == state && frame < 10000) Frame(frame + 1);
        return frame;
    }
    /// The first frame that ends in the state (frames run up to it).
    int FrameReaching(StartSequence::SequenceState state) {
        while (Title() != state && frame < 10000) Frame(frame + 1);
        return frame;
    }
    int FrameReaching(EndSequence::SequenceState state) {
        while (EndCard() != state && frame < 10000) Frame(frame + 1);
        return frame;
    }
    int FrameLeaving(EndSequence::SequenceState state) {
        while (EndCard() == state && frame < 10000) Frame(frame + 1);
        return frame;
    }

    /// A node of the graph; `probe` names a recording child when not empty.
    template <class T>
    T* Node(const std::string& name, const std::string& probe = {}) {
        T* node = world().Spawn<T>(name, graph->gameObject());
        node->sequencer = graph;
        node->SetId("node-" + name);
        graph->nodes.emplace_back(node);
        if (!probe.empty()) Child(node, Node<logictest::ProbeNode>(name + "-probe"))->name = probe;
        return node;
    }
    template <class T>
    T* Child(GameLogic::Node* parent, T* child) {
        if (auto* probe = dynamic_cast<logictest::ProbeNode*>(child)) probe->log = &log;
        logictest::Connect(parent, child);
        return child;
    }
    /// Lists every socket's far ends and initialises the graph, as the scene's start steps do.
    void Wire() {
        std::vector<GameLogic::Socket*> sockets;
        for (const engine::Ref<GameLogic::Node>& node : graph->nodes) {
            sockets.clear();
            node->gameObject()->GetComponents(sockets);
            for (GameLogic::Socket* socket : sockets) socket->SetConnectedNodes();
        }
        graph->InitNodes();
    }

    /// A continue button on the card's button group, bound to a continue controller with the sound, as
    /// the level scenes carry it. Press it with Press().
    engine::Button* ContinueButton(engine::CanvasGroup* buttonGroup, const std::string& sound) {
        auto* controller = world().Spawn<ContinueButtonController>("Continue");
        engine::Button* button =
            BoundButton("Continue Button", controller, "OnContinueButton", buttonGroup->gameObject());
        button->onClick.persistentCalls[0].mode = engine::PersistentListenerMode::String;
        button->onClick.persistentCalls[0].stringArgument = sound;
        return button;
    }
    /// A click on the button: its finger down in the next frame and up in the one after.
    void Press(const engine::Button* button) {
        Click(button);
        frame += 2;
    }

    std::uint8_t FadeAlphaByte() const { return static_cast<engine::Color32>(overlay->color).a; }
    float MenuRendererAlpha() const { return menuImage->canvasRenderer()->GetAlpha(); }
    static bool Active(const engine::Component* c) { return c->gameObject()->activeSelf(); }
};

}  // namespace cardtest
