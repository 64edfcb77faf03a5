#pragma once
// A scene for totems: the navigation scene looking straight down from above, the input service with
// its camera service and interface collector (so drags go through the input device and the touch
// router), and the totems of totem_builder.h handed to the touch router. Looking down, screen x
// follows world x and screen y follows world z.
//
// The navigation service caches the scene's characters when the first face registers, so a test makes
// its walkers and totems first and its floor faces after.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "game/characters/register_characters_types.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/input/register_input_types.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/logic/register_logic_types.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/input_scene.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/totem_builder.h"

namespace totemtest {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct TotemScene : navtest::NavScene {
    inputtest::FakeNavInput nav;
    CameraService* cameraService = nullptr;
    InterfaceCollectorService* collector = nullptr;
    InputService* input = nullptr;

    explicit TotemScene(bool withInput = true) : NavScene(navtest::TopView(), {}, navtest::Rig::Absent) {
        // The rig's root carries the view, so the game camera's transform (the rig's, with a camera
        // service) and camera space (the movement target's) agree.
        const testkit::CameraRig made = testkit::BuildCameraRig(
            world, {.orientationObject = false, .beforeActivation = [](testkit::CameraRig& r) {
                        r.controller->transform()->SetPositionAndRotation({0, 10, 0}, navtest::TopView());
                    }});
        rig = made.controller;
        movementTarget = made.movementTarget;
        camera = made.camera;
        RegisterLogicTypes();
        RegisterCharactersTypes();
        RegisterInputTypes();
        if (!withInput) return;
        engine::GameObject* services = world.Create("Services");
        services->SetActive(false);
        cameraService = services->AddComponent<CameraService>();
        cameraService->usingCustomCameraSize = true;
        cameraService->SetCurrentCamera(camera);
        collector = services->AddComponent<InterfaceCollectorService>();
        services->SetActive(true);
        world.Spawn<inputtest::FakeEventSystem>("EventSystem");
        INavInput::SetCurrent(&nav);
        input = world.Spawn<InputService>("InputService");
    }
    ~TotemScene() { INavInput::SetCurrent(nullptr); }

    NavFaceHolder* Holder(const std::string& name, engine::GameObject* parent, Vector3 position, Vector3 up,
                          const std::vector<std::pair<Vector3, Vector3>>& edges, bool closedEdges = true) {
        return totemtest::MakeHolder(world, name, parent, position, up, edges, closedEdges);
    }

    /// A totem built by BuildTotem whose drags the interface collector hands over.
    TotemParts MakeTotem(const std::string& name, Vector3 base,
                         const std::function<void(engine::GameObject&)>& beforeTotem = {}) {
        TotemParts parts = BuildTotem(world, name, base, beforeTotem);
        if (collector != nullptr) collector->RegisterInterface<ITouchDriver>(parts.totem);
        return parts;
    }

    /// `count` flat faces from `first`, one unit apart along x.
    std::vector<NavFace*> Row(int count, Vector3 first = {}) {
        std::vector<NavFace*> row;
        for (int i = 0; i < count; ++i) row.push_back(Flat(first + Vector3(static_cast<float>(i), 0, 0)));
        return row;
    }

    Vector2 Screen(Vector3 world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    /// Scripts the finger for the next frame and runs it.
    void Finger(engine::TouchPhase phase, Vector3 worldPoint) {
        engine::Input::Device().Touch(0, Screen(worldPoint), phase);
        world.Step();
    }
    /// A finger put down on the totem at `from` and moved to `to` (two frames).
    void BeginDrag(Vector3 from, Vector3 to) {
        Finger(engine::TouchPhase::Began, from);
        Finger(engine::TouchPhase::Moved, to);
    }
};

}  // namespace totemtest
