/*
 * Registers the driver components and their enums through the shared registration helpers, one
 * call per type. RegisterDriversTypes is the entry point: it starts with the settings and ease
 * enums, goes on to the tuning, touch and gear types, and ends with the older family through a
 * helper local to this file. A call with two template arguments names a component and the base it
 * extends, and that base has been registered by an earlier call. The string is the registered
 * name, written as Outer+Inner for a nested enum.
 */
#include "game/mechanisms/drivers/register_drivers_types.h"

#include "game/foundation/services/registration.h"
#include "game/mechanisms/drivers/actuator.h"
#include "game/mechanisms/drivers/animation_gear_driver.h"
#include "game/mechanisms/drivers/bookmark_touch_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_audio.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_global_audio.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_2d_follower.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"
#include "game/mechanisms/drivers/deprecated_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_audio.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_touch_driver.h"
#include "game/mechanisms/drivers/drag_input_config.h"
#include "game/mechanisms/drivers/drag_touch_driver.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/drivers/handle_controller.h"
#include "game/mechanisms/drivers/interactable_util.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/drivers/mecanim_gear_driver.h"
#include "game/mechanisms/drivers/ratchet_gear_driver.h"
#include "game/mechanisms/drivers/rotate_input_config.h"
#include "game/mechanisms/drivers/rotate_touch_driver.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/mechanisms/mover/mover.h"

namespace {

/// The older dragger and rotator family: actuators, drivers, touch drivers, handles, gearing and sound.
void RegisterOlderDriversTypes() {
    // Goes from base to derived: Actuator, then the dragger actuator, then its linear and physics
    // variants, with the rotator side built on the same three levels. A new variant belongs below
    // the base it names.
    RegisterComponent<Actuator>("Actuator");
    RegisterComponent<DEPRECATED_DraggerActuator, Actuator>("DEPRECATED_DraggerActuator");
    RegisterComponent<DEPRECATED_DraggerLinearActuator, DEPRECATED_DraggerActuator>(
        "DEPRECATED_DraggerLinearActuator");
    RegisterComponent<DEPRECATED_DraggerPhysicsActuator, DEPRECATED_DraggerActuator>(
        "DEPRECATED_DraggerPhysicsActuator");
    RegisterComponent<DEPRECATED_RotatorActuator, Actuator>("DEPRECATED_RotatorActuator");
    RegisterComponent<DEPRECATED_RotatorLinearActuator, DEPRECATED_RotatorActuator>(
        "DEPRECATED_RotatorLinearActuator");
    RegisterComponent<DEPRECATED_RotatorPhysicsActuator, DEPRECATED_RotatorActuator>(
        "DEPRECATED_RotatorPhysicsActuator");
    // A second chain with its own root. The geared drivers further down extend the dragger and
    // rotator drivers registered here, so these lines stay above them to keep the base-first
    // order.
    RegisterComponent<DEPRECATED_Driver>("DEPRECATED_Driver");
    RegisterComponent<DEPRECATED_DraggerDriver, DEPRECATED_Driver>("DEPRECATED_DraggerDriver");
    RegisterComponent<DEPRECATED_RotatorDriver, DEPRECATED_Driver>("DEPRECATED_RotatorDriver");
    // The follower, the touch drivers and the handle controller are given no base argument, so
    // this registration does not tie them to DEPRECATED_Driver, whatever their names suggest.
    RegisterComponent<DEPRECATED_DraggerPhysics2DFollower>("DEPRECATED_DraggerPhysics2DFollower");
    RegisterComponent<DEPRECATED_DraggerTouchDriver>("DEPRECATED_DraggerTouchDriver");
    RegisterComponent<DEPRECATED_RotatorTouchDriver>("DEPRECATED_RotatorTouchDriver");
    RegisterComponent<HandleController>("HandleController");
    // Two entries share the short name GearMultiplierType; the outer class in this string keeps it
    // apart from the plain one that RegisterDriversTypes makes.
    RegisterEnum<InteractableUtil::GearMultiplierType>("InteractableUtil+GearMultiplierType");
    RegisterComponent<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerDriver>(
        "DEPRECATED_DraggerGearedDriver");
    RegisterComponent<DEPRECATED_RotatorGearedDriver, DEPRECATED_RotatorDriver>(
        "DEPRECATED_RotatorGearedDriver");
    RegisterComponent<DEPRECATED_DraggerAudio>("DEPRECATED_DraggerAudio");
    RegisterComponent<DEPRECATED_RotatorAudio>("DEPRECATED_RotatorAudio");
    RegisterComponent<DEPRECATED_DraggerGlobalAudio>("DEPRECATED_DraggerGlobalAudio");
}

}  // namespace

void RegisterDriversTypes() {
    // No value list is passed here, while RegisterDriverTypes spells it out inline. For the two
    // settings enums the lists stand in the EnumNames specialisations beside SettingsService, so a
    // new enumerator must be added there too.
    RegisterEnum<SettingsService::PlaytestExperiment>("SettingsService+PlaytestExperiment");
    RegisterEnum<SettingsService::PlaytestExperimentCursor>("SettingsService+PlaytestExperimentCursor");
    RegisterEnum<EaseDriver::Direction>("EaseDriver+Direction");
    RegisterEnum<EaseDriver::State>("EaseDriver+State");
    RegisterEnum<EaseDriver::MotionType>("EaseDriver+MotionType");
    RegisterComponent<DragInputConfig>("DragInputConfig");
    RegisterComponent<RotateInputConfig>("RotateInputConfig");
    RegisterComponent<SettingsService>("SettingsService");
    RegisterComponent<DragTouchDriver>("DragTouchDriver");
    RegisterComponent<RotateTouchDriver>("RotateTouchDriver");
    RegisterComponent<EaseDriver>("EaseDriver");
    RegisterComponent<BookmarkTouchDriver>("BookmarkTouchDriver");
    RegisterEnum<GearType>("GearType");
    RegisterEnum<GearMultiplierType>("GearMultiplierType");
    RegisterComponent<GearDriver>("GearDriver");
    // GearDriver is registered just above because the ratchet names it as its base; the animation
    // pair below keeps the same order.
    RegisterComponent<RatchetGearDriver, GearDriver>("RatchetGearDriver");
    RegisterComponent<AnimationGearDriver>("AnimationGearDriver");
    RegisterComponent<MecanimGearDriver, AnimationGearDriver>("MecanimGearDriver");
    RegisterComponent<InteractionGlow>("InteractionGlow");
    RegisterOlderDriversTypes();
}
