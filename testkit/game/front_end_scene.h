#pragma once
// A screen of in-level UI for the front-end tests and benchmarks: a 200 x 100 screen with its canvas
// and event system, the sequencer with one logic graph, the scene audio object, and the UI host with
// its fade overlay, its input blocker (a canvas drawn above everything, inactive at first, whose
// full-screen image catches clicks) and buttons bound by name to a target's method, clicked by taps
// played through the input device as a finger would.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_services_types.h"
#include "game/foundation/sound/register_sound_types.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/register_host_types.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/menus/register_menus_types.h"
#include "game/front-end/photo/register_photo_types.h"
#include "game/front-end/widgets/register_widgets_types.h"
#include "game/logic/register_logic_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/logic_scene.h"
#include "testkit/ui_scene.h"

namespace frontendtest {

struct FrontEndScene {
    testkit::UiScene ui;
    GameLogic::SequencerService* sequencer = nullptr;
    GameLogic::Sequencer* graph = nullptr;
    logictest::PlayLog log;
    SceneAudio* audio = nullptr;
    UIService* host = nullptr;
    engine::Image* overlay = nullptr;
    engine::Canvas* blocker = nullptr;
    int buttons = 0;

    /// withHost false leaves the UI host out (its object and overlay are still made).
    explicit FrontEndScene(float frameTime = 1.0f / 60.0f, bool withHost = true) {
        engine::Time::SetFrameTime(frameTime);
        platform::audio::SoundEngine::Reset();
        RegisterServicesTypes();
        RegisterSoundTypes();
        RegisterLogicTypes();
        RegisterHostTypes();
        RegisterWidgetsTypes();
        RegisterPhotoTypes();
        RegisterMenusTypes();
        ApplyGameExecutionOrder();
        sequencer = world().Spawn<GameLogic::SequencerService>("Sequencer Service");
        world().Spawn<GameLogic::SaveService>("Save Service");
        graph = world().Spawn<GameLogic::Sequencer>("Main");
        audio = world().Spawn<SceneAudio>("SceneAudio");

        engine::GameObject* hostObject = ui.Box("UI", 0, 0, 200, 100)->gameObject();
        hostObject->SetActive(false);
        overlay = ui.ImageAt("Fade", 0, 0, 200, 100, engine::Color(0, 0, 0, 0), hostObject);
        overlay->raycastTarget = false;
        overlay->gameObject()->SetActive(false);
        engine::GameObject* blockerObject = ui.Box("Blocker", 0, 0, 200, 100)->gameObject();
        blocker = blockerObject->AddComponent<engine::Canvas>();
        blocker->overrideSorting = true;
        blocker->sortingOrder = 10;
        ui.ImageAt("Catcher", 0, 0, 200, 100, engine::Color(0, 0, 0, 0), blockerObject);
        blockerObject->SetActive(false);
        if (withHost) {
            host = hostObject->AddComponent<UIService>();
            host->fadeImage = overlay;
            host->inputBlockerCanvas = blocker;
        }
        hostObject->SetActive(true);
    }
    ~FrontEndScene() {
        GameStart::FASTFORWARD = false;
        platform::audio::SoundEngine::Reset();
    }

    testkit::TestWorld& world() { return ui.world; }

    /// The world's input service. The screen has no game camera, which the service says once.
    InputService* AddInput() {
        world().log().AllowError("No game camera to convert pixels to world units");
        return world().Spawn<InputService>("InputService");
    }

    /// A probe that runs a check when it begins.
    class WatchedProbe : public logictest::ProbeNode {
      public:
        std::function<void()> onBegin;
        void OnExecute() override {
            if (onBegin) onBegin();
            ProbeNode::OnExecute();
        }
    };

    /// A bookmark of the graph whose one child is a probe of the same name, recording into `log`;
    /// onBegin runs as the probe begins.
    GameLogic::Bookmark* Bookmark(const std::string& name, std::function<void()> onBegin = {}) {
        auto* bookmark = AddNode<GameLogic::Bookmark>(name);
        bookmark->name = name;
        auto* probe = AddNode<WatchedProbe>(name + "-probe");
        probe->onBegin = std::move(onBegin);
        probe->name = name;
        probe->log = &log;
        logictest::Connect(bookmark, probe);
        Wire({bookmark, probe});
        return bookmark;
    }

    /// A node of the graph, for graphs longer than Bookmark's: join the nodes with logictest::Connect,
    /// then Wire them.
    template <class T>
    T* AddNode(const std::string& name) {
        T* node = world().Spawn<T>(name, graph->gameObject());
        node->sequencer = graph;
        node->SetId("node-" + name);
        graph->nodes.emplace_back(node);
        return node;
    }

    /// Lets the joined nodes' sockets find their nodes, and sets the graph's nodes up again.
    void Wire(std::initializer_list<GameLogic::Node*> nodes) {
        for (GameLogic::Node* node : nodes) {
            std::vector<GameLogic::Socket*> sockets;
            node->gameObject()->GetComponents(sockets);
            for (GameLogic::Socket* socket : sockets) socket->SetConnectedNodes();
        }
        graph->InitNodes();
    }

    /// A 30 x 20 button in the next free place of a grid of five a row from the bottom left, bound to
    /// target's method by name (no binding for a null target). Click it with Click().
    engine::Button* BoundButton(const std::string& name, engine::Object* target, const std::string& method,
                                engine::GameObject* parent = nullptr) {
        const float x = 5.0f + 40.0f * static_cast<float>(buttons % 5);
        const float y = 5.0f + 25.0f * static_cast<float>(buttons / 5);
        ++buttons;
        engine::Image* image = ui.ImageAt(name, x, y, 30.0f, 20.0f, engine::Color(1, 1, 1, 1), parent);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        if (target != nullptr) {
            engine::PersistentCall call;
            call.target = engine::Ref<engine::Object>(target);
            call.methodName = method;
            button->onClick.persistentCalls.push_back(call);
        }
        return button;
    }

    /// A finger down on the button's centre in one frame and up in the next.
    void Click(const engine::Button* button) {
        std::array<engine::Vector3, 4> corners;
        button->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        ui.Tap({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
    }

    /// The posted sound events, "event@object", in order.
    static std::vector<std::string> Posts() {
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent)
                out.push_back(call.name + "@" + call.objectName);
        return out;
    }
};

}  // namespace frontendtest
