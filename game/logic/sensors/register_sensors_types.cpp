#include "game/logic/sensors/register_sensors_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/sensor.h"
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
#include "game/logic/sensors/trigger_by_value.h"

void RegisterSensorsTypes() {
    using namespace GameLogic;
    RegisterComponent<Sensor>("GameLogic.Sensor");
    RegisterEnum<MoverSensor::Condition>("GameLogic.MoverSensor+Condition");
    RegisterComponent<MoverSensor, Sensor>("GameLogic.MoverSensor");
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
    RegisterEnum<DEPRECATED_RotatorSensor::Condition>("GameLogic.DEPRECATED_RotatorSensor+Condition");
    RegisterComponent<DEPRECATED_RotatorSensor, Sensor>("GameLogic.DEPRECATED_RotatorSensor");
    RegisterComponent<DEPRECATED_RotatorAngleSensor, Sensor>("GameLogic.DEPRECATED_RotatorAngleSensor");
    RegisterEnum<TriggerByValue::TypeOfTrigger>("GameLogic.TriggerByValue+TypeOfTrigger");
    RegisterComponent<TriggerByValue, Sensor>("GameLogic.TriggerByValue");
    RegisterComponent<Lightbeam, Sensor>("GameLogic.Lightbeam");
}
