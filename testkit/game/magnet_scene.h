#pragma once
// Swapper-block scenes for tests and benchmarks: the registry service, blocks with their magnets, and
// attach points, plain or carried by a mover.

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/foundation/services/component_register_service.h"
#include "game/mechanisms/magnets/fuse_magnet.h"
#include "game/mechanisms/magnets/magnet.h"
#include "game/mechanisms/magnets/magnet_attach_point.h"
#include "game/mechanisms/magnets/mover_magnet_attach_point.h"
#include "game/mechanisms/magnets/register_magnets_types.h"
#include "game/mechanisms/magnets/swapper_controller.h"
#include "testkit/game/mover_scene.h"

/// The rotation facing along the direction, with up as near world up as it can be (world forward for a
/// direction along up).
inline engine::Quaternion Facing(engine::Vector3 direction) {
    const bool vertical = std::abs(engine::Vector3::Dot(direction.normalized(), engine::Vector3::up)) > 0.99f;
    return engine::Quaternion::LookRotation(direction,
                                            vertical ? engine::Vector3::forward : engine::Vector3::up);
}

struct MagnetScene : MoverScene {
    ComponentRegisterService* registry = nullptr;

    explicit MagnetScene(float frameTime = 1.0f / 60.0f) : MoverScene(frameTime) {
        RegisterMagnetsTypes();
        registry = world.Spawn<ComponentRegisterService>("Registry");
    }

    /// A block object at the position; with a controller unless asked otherwise.
    engine::GameObject* Block(const std::string& name, engine::Vector3 position, bool withController = true) {
        engine::GameObject* block = world.Create(name);
        block->transform()->SetPosition(position);
        if (withController) block->AddComponent<SwapperController>();
        return block;
    }

    /// A magnet child of the block at its local position, facing along the local direction.
    template <class M = Magnet>
    M* AddMagnet(engine::GameObject* block, engine::Vector3 localPosition,
                 engine::Vector3 localForward = engine::Vector3::forward,
                 const std::string& name = "Magnet") {
        auto* magnet = world.Spawn<M>(name, block);
        magnet->transform()->SetLocalPosition(localPosition);
        magnet->transform()->SetLocalRotation(Facing(localForward));
        return magnet;
    }

    /// An attach point at the world pose; a child of parent when given.
    template <class P = MagnetAttachPoint>
    P* AddPoint(engine::Vector3 position, engine::Quaternion rotation = engine::Quaternion::identity,
                engine::GameObject* parent = nullptr, const std::string& name = "Point") {
        auto* point = world.Spawn<P>(name, parent);
        point->transform()->SetPositionAndRotation(position, rotation);
        return point;
    }
};
