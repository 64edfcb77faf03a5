#pragma once
// A scene for totems: the navigation scene looking straight down from above, the input service with
// its camera service and interface collector (so drags go through the input device and the touch
// router), and a builder for a totem of four base edges and a top face. Looking down, screen x follows
// world x and screen y follows world z.
//
// The navigation service caches the scene's characters when the first face registers, so a test makes
// its walkers and totems first and its floor faces after.

#include <array>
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

namespace totemtest {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

/// The totem's sides, in base-edge order: +x, -x, +z, -z.
inline const std::array<Vector3, 4> kSides{Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1),
                                           Vector3(0, 0, -1)};

struct TotemParts {
    TotemCharacter* totem = nullptr;
    TotemNavUpdater* updater = nullptr;
    NavFaceHolder* top = nullptr;
    std::array<NavFaceHolder*, 4> sides{};
};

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

    /// A face holder at the pose with edge markers at the given world poses (forward out of the face).
    NavFaceHolder* Holder(const std::string& name, engine::GameObject* parent, Vector3 position, Vector3 up,
                          const std::vector<std::pair<Vector3, Vector3>>& edges, bool closedEdges = true) {
        engine::GameObject* object = world.Create(name, parent);
        object->transform()->SetPositionAndRotation(position, Quaternion::FromToRotation(Vector3::up, up));
        for (const auto& [edgePosition, forward] : edges) {
            engine::GameObject* marker = world.Create(name + " Edge", object);
            marker->transform()->SetPositionAndRotation(edgePosition, Quaternion::LookRotation(forward, up));
            marker->AddComponent<NavEdgeHolder>()->isClosedEdge = closedEdges;
        }
        return object->AddComponent<NavFaceHolder>();
    }

    /// A unit totem standing at the position: a top face with four edges, and four side faces whose
    /// bottom edges are the base edges (probe faces). Its collider takes touches; the interface
    /// collector hands it drags.
    TotemParts MakeTotem(const std::string& name, Vector3 base) {
        TotemParts parts;
        engine::GameObject* root = world.Create(name);
        root->transform()->SetPosition(base);
        auto* collider = root->AddComponent<engine::BoxCollider>();
        collider->center = Vector3(0, 0.5f, 0);
        parts.totem = root->AddComponent<TotemCharacter>();
        parts.updater = root->AddComponent<TotemNavUpdater>();
        // Built inactive, as a scene file is read: the holders make their faces from complete markers.
        engine::GameObject* body = world.Create(name + " Body", root);
        body->SetActive(false);
        std::vector<std::pair<Vector3, Vector3>> topEdges;
        for (const Vector3& side : kSides) topEdges.emplace_back(base + Vector3::up + side * 0.5f, side);
        // Open, so characters (and other totems) may step off the top.
        parts.top = Holder(name + " Top", body, base + Vector3::up, Vector3::up, topEdges, false);
        for (int i = 0; i < 4; ++i) {
            const Vector3 side = kSides[static_cast<std::size_t>(i)];
            parts.sides[static_cast<std::size_t>(i)] =
                Holder(name + " Side " + std::to_string(i), body, base + Vector3::up * 0.5f + side * 0.5f,
                       side, {{base + side * 0.5f, Vector3::down}});
        }
        body->SetActive(true);
        parts.totem->topNavFace = parts.top;
        parts.totem->totemNavUpdator = parts.updater;
        for (std::size_t i = 0; i < 4; ++i) {
            parts.totem->navEdges[i] = parts.sides[i]->GetComponentInChildren<NavEdgeHolder>();
            parts.updater->totemProbeFaces.emplace_back(parts.sides[i]);
        }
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
