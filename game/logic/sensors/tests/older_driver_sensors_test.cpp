// The sensors that read the older slider and wheel: exact limits, the angle window with and without
// wrapping, and the value trigger's choice of driver.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/logic/sensors/deprecated_rotator_angle_sensor.h"
#include "game/logic/sensors/deprecated_rotator_sensor.h"
#include "game/logic/sensors/dragger_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/sensors/trigger_by_value.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "testkit/test_world.h"

using GameLogic::DEPRECATED_RotatorAngleSensor;
using GameLogic::DEPRECATED_RotatorSensor;
using GameLogic::DraggerSensor;
using GameLogic::TriggerByValue;

namespace {

/// A dragger ranging 0..5 and a wheel limited to 0..90, each without an actuator.
struct OlderScene {
    // Must stay the first member: members are initialised in the order they are declared, and both
    // drivers below are spawned into this world.
    testkit::TestWorld world;
    DEPRECATED_DraggerDriver* dragger = world.Spawn<DEPRECATED_DraggerDriver>("Dragger");
    DEPRECATED_RotatorDriver* rotator = world.Spawn<DEPRECATED_RotatorDriver>("Rotator");

    // The body runs after the member initialisers, so the drivers already exist here; the tests
    // spawn their sensors once both registrations are done.
    OlderScene() {
        RegisterDriversTypes();
        RegisterSensorsTypes();
    }
};

}  // namespace

TEST(OlderDriverSensors, CompareTheLimitsExactly) {
    // Being 0.0001 off a limit already counts as away from it, so the comparison has no tolerance.
    // Condition 7 matches no enumerator and must answer false instead of falling into one of the
    // four.
    const struct {
        int condition;  // AtMin, AtMax, NotAtMin, NotAtMax in both enumerations
        float value;
        bool holds;
    } cases[] = {
        {0, 0.0f, true},    {0, 0.0001f, false}, {1, 5.0f, true},    {1, 4.9999f, false}, {2, 0.0f, false},
        {2, 0.0001f, true}, {3, 5.0f, false},    {3, 4.9999f, true}, {7, 0.0f, false},  // no such condition
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + " at " + std::to_string(c.value));
        OlderScene s;
        // Brings the wheel's upper limit down from 90 to the dragger's 5, so one value in the
        // table puts both sensors at the same limit.
        s.rotator->maximumLimit = 5.0f;
        auto* draggerSensor = s.world.Spawn<DraggerSensor>("DraggerSensor");
        draggerSensor->dragger = s.dragger;
        draggerSensor->condition = static_cast<DraggerSensor::Condition>(c.condition);
        auto* rotatorSensor = s.world.Spawn<DEPRECATED_RotatorSensor>("RotatorSensor");
        rotatorSensor->rotator = s.rotator;
        rotatorSensor->condition = static_cast<DEPRECATED_RotatorSensor::Condition>(c.condition);
        s.dragger->currentDisplacement(c.value);
        s.rotator->currentAngle(c.value);
        s.world.Step();
        EXPECT_EQ(draggerSensor->AreConditionsMet(), c.holds);
        EXPECT_EQ(rotatorSensor->AreConditionsMet(), c.holds);
    }
}

TEST(DEPRECATED_RotatorAngleSensor, HoldsInsideTheToleranceAndOnOneSideOnlyWhenWrapping) {
    // Infinity stays infinite however often 360 is taken from it, so wrapping can never bring it
    // into the window.
    const float inf = std::numeric_limits<float>::infinity();
    // Around the trigger angle of 90 the plain window is 85 to 95 with both ends left out.
    // Wrapping works modulo 360 and keeps only the upper side, from 90 to just under 95: 454 comes
    // down to 94 and holds, while -274 comes up to 86 and does not.
    const struct {
        float angle;
        bool plain;
        bool wrapped;
    } cases[] = {
        {90.0f, true, true},    {94.9f, true, true},    {95.0f, false, false},   {85.1f, true, false},
        {85.0f, false, false},  {89.9f, true, false},   {450.0f, false, true},   {454.0f, false, true},
        {-270.0f, false, true}, {-266.0f, false, true}, {-274.0f, false, false}, {inf, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        OlderScene s;
        auto* sensor = s.world.Spawn<DEPRECATED_RotatorAngleSensor>("AngleSensor");
        sensor->rotatorDriver = s.rotator;
        sensor->triggerAngle = 90.0f;
        s.rotator->currentAngle(c.angle);
        EXPECT_EQ(sensor->AreConditionsMet(), c.plain);
        // Only wrapAngle changes between the two questions, and no step is run, so the answer has
        // to be worked out at the call.
        sensor->wrapAngle = true;
        EXPECT_EQ(sensor->AreConditionsMet(), c.wrapped);
    }
    // An angle so large that stepping by 360 changes nothing still gets an answer.
    OlderScene s;
    auto* sensor = s.world.Spawn<DEPRECATED_RotatorAngleSensor>("AngleSensor");
    sensor->rotatorDriver = s.rotator;
    sensor->wrapAngle = true;
    // Neighbouring floats near 1e30 are far more than 360 apart, so adding or taking away 360
    // gives the same number back, and a loop stepping towards the window would never end.
    s.rotator->currentAngle(1e30f);
    // The answer itself is not checked; what matters is that the call returns.
    sensor->AreConditionsMet();
}

TEST(TriggerByValue, ComparesTheDriversValueExactly) {
    // Against the limit of 2, a reading of exactly 2 is neither less nor more, and 2.0001 already
    // counts as different.
    const struct {
        TriggerByValue::TypeOfTrigger type;
        float value;
        bool holds;
    } cases[] = {
        {TriggerByValue::TypeOfTrigger::LessThan, 1.9f, true},
        {TriggerByValue::TypeOfTrigger::LessThan, 2.0f, false},
        {TriggerByValue::TypeOfTrigger::MoreThan, 2.1f, true},
        {TriggerByValue::TypeOfTrigger::MoreThan, 2.0f, false},
        {TriggerByValue::TypeOfTrigger::EqualTo, 2.0f, true},
        {TriggerByValue::TypeOfTrigger::EqualTo, 2.0001f, false},
        {TriggerByValue::TypeOfTrigger::NotEqualTo, 2.0f, false},
        {TriggerByValue::TypeOfTrigger::NotEqualTo, 1.0f, true},
    };
    for (bool useRotator : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(useRotator ? "rotator " : "dragger ") + std::to_string(c.value));
            OlderScene s;
            auto* sensor = s.world.Spawn<TriggerByValue>("ByValue");
            if (useRotator)
                sensor->rotator = s.rotator;
            else
                sensor->dragger = s.dragger;
            sensor->typeOfTrigger = c.type;
            sensor->LimitValue = 2.0f;
            s.world.Step();
            // The drivers move after the step, so a right answer shows that the check takes its
            // own reading and does not reuse the one from Start.
            s.dragger->currentDisplacement(c.value);
            s.rotator->currentAngle(c.value);
            EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
            EXPECT_FLOAT_EQ(sensor->value, c.value);
        }
    }
}

TEST(TriggerByValue, WithBothDriversSaysSoAndReadsTheDragger) {
    OlderScene s;
    s.world.log().ExpectError(
        "There's both a dragger AND a rotator assigned to the script, you should have just one.");
    // The two readings differ, so with EqualTo and a limit of 3 only the dragger's can make the
    // sensor hold.
    s.dragger->currentDisplacement(3.0f);
    s.rotator->currentAngle(40.0f);
    auto* sensor = s.world.Spawn<TriggerByValue>("ByValue");
    sensor->dragger = s.dragger;
    sensor->rotator = s.rotator;
    sensor->typeOfTrigger = TriggerByValue::TypeOfTrigger::EqualTo;
    sensor->LimitValue = 3.0f;
    s.world.Step();
    // Start returns right after its message when both drivers are set, so value keeps its initial
    // 0 although the dragger stands at 3.
    EXPECT_FLOAT_EQ(sensor->value, 0.0f) << "the start step takes no reading";
    EXPECT_TRUE(sensor->AreConditionsMet());
    EXPECT_FLOAT_EQ(sensor->value, 3.0f);
}

TEST(OlderDriverSensors, WithoutTheirDriverNeverHold) {
    OlderScene s;
    auto* dragger = s.world.Spawn<DraggerSensor>("DraggerSensor");
    // Each sensor here gets a setting that would hold easily by mistake. NotAtMin would pass if it
    // were just the opposite of an at-minimum check that fails for want of a driver.
    dragger->condition = DraggerSensor::Condition::NotAtMin;
    auto* rotator = s.world.Spawn<DEPRECATED_RotatorSensor>("RotatorSensor");
    rotator->condition = DEPRECATED_RotatorSensor::Condition::RotatorNotAtMin;
    auto* angle = s.world.Spawn<DEPRECATED_RotatorAngleSensor>("AngleSensor");
    // So wide that an angle assumed in place of a missing driver's would be likely to fall inside
    // it.
    angle->angleTolerance = 1000.0f;
    auto* byValue = s.world.Spawn<TriggerByValue>("ByValue");
    byValue->typeOfTrigger = TriggerByValue::TypeOfTrigger::NotEqualTo;
    // Without a driver value stays 0, and 0 differs from 1, so the comparison alone would hold;
    // the failed reading is what makes the answer false.
    byValue->LimitValue = 1.0f;
    s.world.Step(2);
    EXPECT_FALSE(dragger->AreConditionsMet());
    EXPECT_FALSE(rotator->AreConditionsMet());
    EXPECT_FALSE(angle->AreConditionsMet());
    EXPECT_FALSE(byValue->AreConditionsMet());
}
