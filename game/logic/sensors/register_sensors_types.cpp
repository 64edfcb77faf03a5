/*
 * Adds the sensor component types, and the enumerations that go with them, to the type registry
 * under fixed name strings. The base Sensor is registered first, and the kinds built on it name it
 * as their second template argument. An enumeration is registered just before the sensor that uses
 * it.
 */
#include "game/logic/sensors/register_sensors_types.h"

#include "game/characters/ai_child_follow_parent_behaviour.h"
#include "game/foundation/services/registration.h"
#include "game/logic/sensor.h"
#include "game/logic/sensors/ai_walker_character_in_volume.h"
#include "game/logic/sensors/and_sensor.h"
#include "game/logic/sensors/character_in_volume_sensor.h"
#include "game/logic/sensors/character_on_face_sensor.h"
#include "game/logic/sensors/character_on_nav_sensor.h"
#include "game/logic/sensors/child_ai_state_sensor.h"
#include "game/logic/sensors/crow_sensor.h"
#include "game/logic/sensors/cumulative_sensor.h"
#include "game/logic/sensors/deprecated_rotator_angle_sensor.h"
#include "game/logic/sensors/deprecated_rotator_sensor.h"
#include "game/logic/sensors/dragger_sensor.h"
#include "game/logic/sensors/kvr_angle_displacement_sensor.h"
#include "game/logic/sensors/lightbeam.h"
#include "game/logic/sensors/motion_sensor.h"
#include "game/logic/sensors/mover_at_rest_sensor.h"
#include "game/logic/sensors/mover_displacement_sensor.h"
#include "game/logic/sensors/mover_momentum_sensor.h"
#include "game/logic/sensors/mover_sensor.h"
#include "game/logic/sensors/multi_volume_sensor.h"
#include "game/logic/sensors/not_sensor.h"
#include "game/logic/sensors/or_sensor.h"
#include "game/logic/sensors/proximity_sensor.h"
#include "game/logic/sensors/start_sensor.h"
#include "game/logic/sensors/trigger_by_value.h"
#include "game/logic/sensors/volume_detector.h"

// Test scenes call this whenever one is built, many times in a process, so whatever is added here
// has to stand being registered again.
void RegisterSensorsTypes() {
    using namespace GameLogic;
    // OrSensor and NotSensor hold their inputs as references to this base type, which is how they
    // can name any concrete kind.
    RegisterComponent<Sensor>("GameLogic.Sensor");
    // The string joins the owning class and its nested enumeration with a plus sign. The
    // enumerator names stand in the EnumNames table beside the class, so a new condition has to be
    // added in both places.
    RegisterEnum<MoverSensor::Condition>("GameLogic.MoverSensor+Condition");
    RegisterComponent<MoverSensor, Sensor>("GameLogic.MoverSensor");
    // Several sensors call their enumeration Condition or ConditionType; the class name in front
    // keeps those entries apart.
    RegisterEnum<MoverDisplacementSensor::ConditionType>("GameLogic.MoverDisplacementSensor+ConditionType");
    RegisterComponent<MoverDisplacementSensor, Sensor>("GameLogic.MoverDisplacementSensor");
    RegisterEnum<KVRAngleDisplacementSensor::ConditionType>(
        "GameLogic.KVRAngleDisplacementSensor+ConditionType");
    RegisterComponent<KVRAngleDisplacementSensor, Sensor>("GameLogic.KVRAngleDisplacementSensor");
    RegisterComponent<MoverAtRestSensor, Sensor>("GameLogic.MoverAtRestSensor");
    RegisterEnum<MotionSensor::DetectOn>("GameLogic.MotionSensor+DetectOn");
    RegisterComponent<MotionSensor, Sensor>("GameLogic.MotionSensor");
    RegisterComponent<MoverMomentumSensor, Sensor>("GameLogic.MoverMomentumSensor");
    RegisterEnum<DraggerSensor::Condition>("GameLogic.DraggerSensor+Condition");
    RegisterComponent<DraggerSensor, Sensor>("GameLogic.DraggerSensor");
    // The DEPRECATED_ prefix belongs to the class name and is repeated in the string.
    RegisterEnum<DEPRECATED_RotatorSensor::Condition>("GameLogic.DEPRECATED_RotatorSensor+Condition");
    RegisterComponent<DEPRECATED_RotatorSensor, Sensor>("GameLogic.DEPRECATED_RotatorSensor");
    RegisterComponent<DEPRECATED_RotatorAngleSensor, Sensor>("GameLogic.DEPRECATED_RotatorAngleSensor");
    RegisterEnum<TriggerByValue::TypeOfTrigger>("GameLogic.TriggerByValue+TypeOfTrigger");
    // Registered with Sensor as its base, although its name says trigger.
    RegisterComponent<TriggerByValue, Sensor>("GameLogic.TriggerByValue");
    RegisterComponent<Lightbeam, Sensor>("GameLogic.Lightbeam");
    // The sensors of characters, volumes and logic.
    RegisterComponent<AIWalkerCharacterInVolume, Sensor>("GameLogic.AIWalkerCharacterInVolume");
    RegisterComponent<CharacterInVolumeSensor, Sensor>("GameLogic.CharacterInVolumeSensor");
    RegisterComponent<CharacterOnFaceSensor, Sensor>("GameLogic.CharacterOnFaceSensor");
    RegisterComponent<CharacterOnNavSensor, Sensor>("GameLogic.CharacterOnNavSensor");
    // The child's status enumeration is the characters' own; registered here too for the field.
    RegisterEnum<AIChildFollowParentBehaviour::FollowStatus>("AIChildFollowParentBehaviour+FollowStatus");
    // The enumeration above is a global type, so its string has no GameLogic prefix, unlike the
    // sensor's.
    RegisterComponent<ChildAIStateSensor, Sensor>("GameLogic.ChildAIStateSensor");
    RegisterComponent<CrowSensor, Sensor>("GameLogic.CrowSensor");
    RegisterComponent<CumulativeSensor, Sensor>("GameLogic.CumulativeSensor");
    // No base is given: a detector is not registered as a sensor. MultiVolumeSensor finds the
    // detectors on and below its object and asks them itself.
    RegisterComponent<VolumeDetector>("GameLogic.VolumeDetector");
    RegisterComponent<MultiVolumeSensor, Sensor>("GameLogic.MultiVolumeSensor");
    // The values 0 and 1 are paired with their names in the EnumNames table in the sensor's
    // header.
    RegisterEnum<ProximitySensor::DistanceCalculation>("GameLogic.ProximitySensor+DistanceCalculation");
    RegisterComponent<ProximitySensor, Sensor>("GameLogic.ProximitySensor");
    RegisterComponent<StartSensor, Sensor>("GameLogic.StartSensor");
    RegisterComponent<AndSensor, Sensor>("GameLogic.AndSensor");
    RegisterComponent<OrSensor, Sensor>("GameLogic.OrSensor");
    RegisterComponent<NotSensor, Sensor>("GameLogic.NotSensor");
}
