#pragma once
// A level-like scene for the touch input tests: an orthographic game camera under a rig, the camera
// service, the interface collector, a scriptable tap-to-walk stand-in and the input service, with
// helpers to place touch drivers and to play a finger through the input device frame by frame.
//
// The camera looks along +z from z = -10 with orthographic size 5 on the default 1080 x 1920 screen,
// so one world unit is 192 pixels and the world origin is pixel (540, 960).

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/i_nav_input.h"
#include "game/foundation/input/i_touch_driver.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/nav_face.h"
#include "tavik-common/core/UI/ui_event_system.h"
#include "testkit/test_world.h"

namespace inputtest {

constexpr float kPixelsPerUnit = 192.0f;
const engine::Vector2 kOrigin{540.0f, 960.0f};

/// The pixel of a world point on the z = 0 plane.
inline engine::Vector2 Pixel(float x, float y) {
    return kOrigin + engine::Vector2(x, y) * kPixelsPerUnit;
}

/// A touch driver that records what the router tells it, with scriptable answers.
class RecordingDriver : public engine::Behaviour, public ITouchDriver {
  public:
    bool acceptsTap = false;
    bool acceptsDrag = true;
    bool enabledAnswer = true;
    std::vector<std::string> calls;
    /// isTap of each OnTap record.
    std::vector<bool> tapFlags;

    void TouchBegan(GameTouch&) override { calls.emplace_back("Began"); }
    void TouchStationary(GameTouch&) override { calls.emplace_back("Stationary"); }
    void TouchMoved(GameTouch&) override { calls.emplace_back("Moved"); }
    void TouchEnded(GameTouch&) override { calls.emplace_back("Ended"); }
    void OnTap(GameTouch& touch) override {
        calls.emplace_back("Tap");
        tapFlags.push_back(touch.isTap);
    }
    bool Enabled() override { return enabledAnswer; }
    bool CanHandleTap(GameTouch&) override { return acceptsTap; }
    bool CanHandleDrag(GameTouch&) override { return acceptsDrag; }
    std::string GetDriverName() override { return gameObject()->name; }

    std::string Calls() const {
        std::string out;
        for (const std::string& call : calls) out += (out.empty() ? "" : " ") + call;
        return out;
    }
};

/// Tap-to-walk as the router sees it: candidates and the best face are set by the test.
class FakeNavInput final : public INavInput {
  public:
    bool hasCandidates = false;
    /// Where the best face stands; null: no face is chosen.
    std::unique_ptr<NavFace> bestFace;
    int populateCalls = 0;
    std::vector<bool> taps;  ///< isTap of each OnTap record
    std::vector<NavFace*> broadcasts;
    std::vector<bool> pings;

    void SetBestFace(engine::Vector3 worldPosition) {
        bestFace = std::make_unique<NavFace>();
        bestFace->worldPosition = worldPosition;
    }

    void PopulateCandidateFacesForTapPosition(engine::Vector3) override { ++populateCalls; }
    bool HasCandidateFaces() override { return hasCandidates; }
    NavFace* FindBestNavForTap(engine::Vector3) override { return bestFace.get(); }
    void OnTap(GameTouch& tap) override { taps.push_back(tap.isTap); }
    void BroadcastNavigateToAllCharacters(NavFace* face, bool shouldPing) override {
        broadcasts.push_back(face);
        pings.push_back(shouldPing);
    }
};

/// The UI's over-UI answer, set by the test.
class FakeEventSystem : public TavikCommon::UIEventSystem {
  public:
    bool overUI = false;
    bool IsPointerOverGameObject(std::int32_t) override { return overUI; }
    void RaycastAll(const TavikCommon::UIPointerEventData&,
                    std::vector<TavikCommon::UIRaycastResult>&) override {}
    engine::GameObject* ExecuteHierarchy(engine::GameObject*, TavikCommon::UIPointerEventData&,
                                         TavikCommon::UIPointerEvent) override {
        return nullptr;
    }
    engine::GameObject* GetEventHandler(engine::GameObject*, TavikCommon::UIPointerEvent) override {
        return nullptr;
    }
};

struct InputScene {
    // Declared first, so the world's reset forgets it before it goes.
    FakeNavInput nav;
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;
    InterfaceCollectorService* collector = nullptr;
    FakeEventSystem* eventSystem = nullptr;
    InputService* input = nullptr;

    explicit InputScene(float frameTime = 1.0f / 16.0f) : world(frameTime) {
        auto* rig = world.Spawn<CameraController>("Camera Rig");
        engine::GameObject* mover = world.Create("Movement Target", rig->gameObject());
        rig->cameraMovementTarget = mover->transform();
        camera = world.Create("Camera", mover)->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});

        // Made inactive so its set-up sees the fields: the tests size the camera themselves.
        engine::GameObject* services = world.Create("Services");
        services->SetActive(false);
        auto* cameraService = services->AddComponent<CameraService>();
        cameraService->usingCustomCameraSize = true;
        cameraService->SetCurrentCamera(camera);
        collector = services->AddComponent<InterfaceCollectorService>();
        services->SetActive(true);

        eventSystem = world.Spawn<FakeEventSystem>("EventSystem");
        INavInput::SetCurrent(&nav);
    }

    /// A driver on a unit box at (x, y, z); collected for routing.
    RecordingDriver* AddDriver(const char* name, engine::Vector3 position, bool acceptsTap,
                               bool acceptsDrag) {
        engine::GameObject* object = world.Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>();
        return AddDriverOn(object, acceptsTap, acceptsDrag);
    }
    RecordingDriver* AddDriverOn(engine::GameObject* object, bool acceptsTap, bool acceptsDrag) {
        auto* driver = object->AddComponent<RecordingDriver>();
        driver->acceptsTap = acceptsTap;
        driver->acceptsDrag = acceptsDrag;
        collector->RegisterInterface<ITouchDriver>(driver);
        return driver;
    }
    template <class T>
    T* AddCollected(engine::GameObject* object) {
        auto* behaviour = object->AddComponent<T>();
        collector->RegisterInterface<ITouchDriver>(behaviour);
        return behaviour;
    }

    /// Makes the input service; it starts in the next frame, with the first touch.
    InputService* StartInput() {
        input = world.Spawn<InputService>("InputService");
        return input;
    }

    /// Scripts finger `finger` for the next frame and runs that frame.
    void Touch(engine::TouchPhase phase, engine::Vector2 position, int finger = 0) {
        engine::Input::Device().Touch(finger, position, phase);
        world.Step();
    }
    /// A frame in which the finger stays down where it is.
    void Hold(int frames = 1) { world.Step(frames); }
};

}  // namespace inputtest
