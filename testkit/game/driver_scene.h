#pragma once
// The touch-input level scene with the driver types registered, the scene's shared tuning, and helpers
// that put a mover under the camera with a handle (collider and driver) on a child object.

#include <functional>

#include "engine/animation/register_animation_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/drivers/rotate_input_config.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/game/input_scene.h"

struct DriverScene {
    inputtest::InputScene scene;
    SettingsService* settings = nullptr;
    DragInputConfig* dragConfig = nullptr;
    RotateInputConfig* rotateConfig = nullptr;

    explicit DriverScene(float frameTime = 1.0f / 60.0f, bool withSettings = true) : scene(frameTime) {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        // The input service routes the frame's touches before the drivers chase their targets.
        ApplyGameExecutionOrder();
        scene.world.Spawn<FinalUpdateService>("FinalPass");
        if (!withSettings) return;
        engine::GameObject* object = scene.world.Create("Settings");
        object->SetActive(false);
        dragConfig = object->AddComponent<DragInputConfig>();
        rotateConfig = object->AddComponent<RotateInputConfig>();
        settings = object->AddComponent<SettingsService>();
        settings->dragInputConfig = dragConfig;
        settings->rotateInputConfig = rotateConfig;
        object->SetActive(true);
    }

    /// A started mover at the origin with a handle child carrying a box of `handleSize` and a driver.
    template <class Driver>
    Driver* AddHandle(const std::function<void(Mover&)>& configure,
                      engine::Vector3 handleSize = engine::Vector3::one) {
        auto* mover = scene.world.Spawn<Mover>("Mover");
        if (configure) configure(*mover);
        scene.world.Step();
        engine::GameObject* handle = scene.world.Create("Handle", mover->gameObject());
        handle->AddComponent<engine::BoxCollider>()->size = handleSize;
        auto* driver = handle->AddComponent<Driver>();
        scene.world.Step();
        return driver;
    }
};
