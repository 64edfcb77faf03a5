#pragma once
// A unit totem as a level carries one, for tests and benchmarks: a top face with four open edges, and
// four side faces whose bottom edges are the totem's base edges (the navigation updater's probe faces),
// a collider that takes touches, and the navigation updater.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/test_world.h"

namespace totemtest {

/// The totem's sides, in base-edge order: +x, -x, +z, -z.
inline const std::array<engine::Vector3, 4> kSides{engine::Vector3(1, 0, 0), engine::Vector3(-1, 0, 0),
                                                   engine::Vector3(0, 0, 1), engine::Vector3(0, 0, -1)};

struct TotemParts {
    TotemCharacter* totem = nullptr;
    TotemNavUpdater* updater = nullptr;
    NavFaceHolder* top = nullptr;
    std::array<NavFaceHolder*, 4> sides{};
};

/// A face holder at the pose with edge markers at the given world poses (position, forward out of the
/// face).
inline NavFaceHolder* MakeHolder(testkit::TestWorld& world, const std::string& name,
                                 engine::GameObject* parent, engine::Vector3 position, engine::Vector3 up,
                                 const std::vector<std::pair<engine::Vector3, engine::Vector3>>& edges,
                                 bool closedEdges = true) {
    engine::GameObject* object = world.Create(name, parent);
    object->transform()->SetPositionAndRotation(position,
                                                engine::Quaternion::FromToRotation(engine::Vector3::up, up));
    for (const auto& [edgePosition, forward] : edges) {
        engine::GameObject* marker = world.Create(name + " Edge", object);
        marker->transform()->SetPositionAndRotation(edgePosition,
                                                    engine::Quaternion::LookRotation(forward, up));
        marker->AddComponent<NavEdgeHolder>()->isClosedEdge = closedEdges;
    }
    return object->AddComponent<NavFaceHolder>();
}

/// A unit totem standing at the position. `beforeTotem` adds the components a scene carries beside the
/// totem on its object, which the totem looks for when it is made.
inline TotemParts BuildTotem(testkit::TestWorld& world, const std::string& name, engine::Vector3 base,
                             const std::function<void(engine::GameObject&)>& beforeTotem = {}) {
    using engine::Vector3;
    TotemParts parts;
    engine::GameObject* root = world.Create(name);
    root->transform()->SetPosition(base);
    root->AddComponent<engine::BoxCollider>()->center = Vector3(0, 0.5f, 0);
    if (beforeTotem) beforeTotem(*root);
    parts.totem = root->AddComponent<TotemCharacter>();
    parts.updater = root->AddComponent<TotemNavUpdater>();
    // Built inactive, as a scene file is read: the holders make their faces from complete markers.
    engine::GameObject* body = world.Create(name + " Body", root);
    body->SetActive(false);
    std::vector<std::pair<Vector3, Vector3>> topEdges;
    for (const Vector3& side : kSides) topEdges.emplace_back(base + Vector3::up + side * 0.5f, side);
    // Open, so characters (and other totems) may step off the top.
    parts.top = MakeHolder(world, name + " Top", body, base + Vector3::up, Vector3::up, topEdges, false);
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        const Vector3 side = kSides[i];
        parts.sides[i] =
            MakeHolder(world, name + " Side " + std::to_string(i), body,
                       base + Vector3::up * 0.5f + side * 0.5f, side, {{base + side * 0.5f, Vector3::down}});
    }
    body->SetActive(true);
    parts.totem->topNavFace = parts.top;
    parts.totem->totemNavUpdator = parts.updater;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        parts.totem->navEdges[i] = parts.sides[i]->GetComponentInChildren<NavEdgeHolder>();
        parts.updater->totemProbeFaces.emplace_back(parts.sides[i]);
    }
    return parts;
}

}  // namespace totemtest
