#pragma once
// The touch-input level scene (testkit/game/input_scene.h) with builders for the older dragger and
// rotator family: a driver on an object with its actuator on a child ("<name> Body"), touch drivers on
// the driver's object behind a box collider, and handles (a clip player with the "HandleAnimation"
// clip and a HandleController) on further children.
//
// The camera looks along +z from z = -10, one world unit is 192 pixels and the world origin is pixel
// (540, 960): inputtest::Pixel(x, y) is the screen point over world (x, y).

#include <functional>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/boot/game_types.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_touch_driver.h"
#include "game/mechanisms/drivers/handle_controller.h"
#include "platform/audio/sound_engine.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/input_scene.h"

namespace olddrivers {

/// Length of the test handle clip; it lowers the handle from local y 0 to -1.
constexpr float kHandleClipLength = 0.25f;

template <class Driver, class Moved>
struct Rig {
    engine::GameObject* object = nullptr;
    Driver* driver = nullptr;
    Moved* actuator = nullptr;

    engine::Transform* body() const { return actuator->transform(); }
};

struct OlderDriverScene {
    inputtest::InputScene scene;
    engine::AnimationClip* handleClip = nullptr;

    explicit OlderDriverScene(float frameTime = 1.0f / 60.0f) : scene(frameTime) {
        InitialiseGameCode();
        platform::audio::SoundEngine::Reset();
        handleClip = testkit::MakeClip(HandleController::_animationName, kHandleClipLength, false);
        handleClip->curves.push_back({"", engine::ClipProperty::LocalPositionY,
                                      engine::AnimationCurve::Linear(0.0f, 0.0f, kHandleClipLength, -1.0f)});
    }
    ~OlderDriverScene() { platform::audio::SoundEngine::Reset(); }

    /// A driver on `name` (at `position` under `parent`) moving the actuator on its child "<name> Body",
    /// set up once `configure` has run (the driver's set-up reads the body's pose, which `configure`
    /// may place).
    template <class Driver, class Moved>
    Rig<Driver, Moved> AddRig(const std::string& name, engine::Vector3 position = engine::Vector3::zero,
                              engine::GameObject* parent = nullptr,
                              const std::function<void(Driver&, Moved&)>& configure = {}) {
        Rig<Driver, Moved> rig;
        rig.object = scene.world.Create(name, parent);
        rig.object->SetActive(false);
        rig.object->transform()->SetLocalPosition(position);
        rig.actuator = scene.world.Create(name + " Body", rig.object)->template AddComponent<Moved>();
        rig.driver = rig.object->template AddComponent<Driver>();
        rig.driver->actuator = rig.actuator;
        if (configure) configure(*rig.driver, *rig.actuator);
        rig.object->SetActive(true);
        return rig;
    }

    /// A handle child of `parent` with a clip player holding the handle clip, and its controller.
    HandleController* AddHandle(engine::GameObject* parent, const std::string& name = "Handle") {
        engine::GameObject* object = scene.world.Create(name, parent);
        object->SetActive(false);
        auto* player = object->AddComponent<engine::Animation>();
        player->playAutomatically = false;
        player->AddClip(handleClip, handleClip->name);
        auto* handle = object->AddComponent<HandleController>();
        handle->handleAnimation = player;
        object->SetActive(true);
        return handle;
    }

    /// The touch driver on the rig's object behind a box of `size`, listed for touch routing as the
    /// interface collector lists the drivers of a loaded scene.
    template <class Touch, class Driver, class Moved>
    Touch* AddTouch(const Rig<Driver, Moved>& rig, engine::Vector3 size = engine::Vector3::one) {
        rig.object->template AddComponent<engine::BoxCollider>()->size = size;
        auto* touch = rig.object->template AddComponent<Touch>();
        if constexpr (std::is_same_v<Touch, DEPRECATED_DraggerTouchDriver>)
            touch->draggerDriver = rig.driver;
        else
            touch->rotatorDriver = rig.driver;
        scene.collector->RegisterInterface<ITouchDriver>(touch);
        return touch;
    }

    /// Sound events posted on the named object, in order.
    static std::vector<std::string> PostsOn(const std::string& objectName) {
        std::vector<std::string> out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent && call.objectName == objectName)
                out.push_back(call.name);
        return out;
    }
};

}  // namespace olddrivers
