// The sensors that read a mover: limits with their tolerance, values passed within a frame, wrapped
// angles, starts and stops, and turning speed.

#include <gtest/gtest.h>

#include <string>

#include "game/logic/sensors/kvr_angle_displacement_sensor.h"
#include "game/logic/sensors/motion_sensor.h"
#include "game/logic/sensors/mover_at_rest_sensor.h"
#include "game/logic/sensors/mover_displacement_sensor.h"
#include "game/logic/sensors/mover_momentum_sensor.h"
#include "game/logic/sensors/mover_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "testkit/game/mover_scene.h"

using GameLogic::KVRAngleDisplacementSensor;
using GameLogic::MotionSensor;
using GameLogic::MoverAtRestSensor;
using GameLogic::MoverDisplacementSensor;
using GameLogic::MoverMomentumSensor;
using GameLogic::MoverSensor;
using MotionType = MoverLimits::MotionType;

namespace {

/// One started mover; sensors are added after it, so their steps read the mover's step of the frame.
struct SensorScene : MoverScene {
    Mover* mover = nullptr;

    // The types are registered before the mover is made. The motion type is applied in the
    // callback handed to AddMover, and the lambda copies it, so it does not depend on the
    // parameter's lifetime.
    explicit SensorScene(MotionType type = MotionType::Rotate) {
        RegisterSensorsTypes();
        mover = AddMover("Mover", [type](Mover& m) { m.limits.motionType = type; });
    }

    template <class S>
    S* Add() {
        return world.Spawn<S>("Sensor");
    }

    /// The mover resting at (or held at) a value; held counts as moving.
    void Place(float value, bool moving) {
        // Only the value that belongs to the mover's motion type is set; the other keeps what it
        // had. A sensor that reads the other kind therefore sees an unchanged value.
        if (mover->limits.motionType == MotionType::Rotate)
            mover->rotator.SetRotationToAngle(value);
        else
            mover->translator.SetDisplacement(value);
        // Moving or resting is set through the rotator for a translating mover too, and after the
        // value, so the state asked for is the one the next step finds.
        if (moving)
            mover->rotator.StartControl();
        else
            mover->rotator.ForceRest();
    }
};

}  // namespace

// The rows bracket the tolerance: 0.0015 from the limit counts as being at it, 0.003 does not.
// Only the At conditions have it, so 89.999 satisfies both AtMax and NotAtMax.
TEST(MoverSensor, TestsItsOwnMotionTypesLimitWithinTheToleranceAndAtRest) {
    const struct {
        const char* label;
        MotionType sensorType;
        MoverSensor::Condition condition;
        bool whenAtRest;
        float angle;
        bool moving;
        bool holds;
    } cases[] = {
        {"resting 0.0015 from the minimum", MotionType::Rotate, MoverSensor::Condition::AtMin, true, 0.0015f,
         false, true},
        {"resting 0.003 from it", MotionType::Rotate, MoverSensor::Condition::AtMin, true, 0.003f, false,
         false},
        {"moving through it", MotionType::Rotate, MoverSensor::Condition::AtMin, true, 0.0f, true, false},
        {"moving through it, at rest not asked", MotionType::Rotate, MoverSensor::Condition::AtMin, false,
         0.0f, true, true},
        {"NotAtMin has no tolerance", MotionType::Rotate, MoverSensor::Condition::NotAtMin, true, 0.001f,
         false, true},
        {"NotAtMin exactly at it", MotionType::Rotate, MoverSensor::Condition::NotAtMin, true, 0.0f, false,
         false},
        {"AtMax", MotionType::Rotate, MoverSensor::Condition::AtMax, true, 89.999f, false, true},
        {"NotAtMax", MotionType::Rotate, MoverSensor::Condition::NotAtMax, true, 89.999f, false, true},
        // The turning mover's angle is 0.0015, but a Translate sensor reads its displacement (0) against
        // the displacement limits (-5..5).
        {"the sensor's type decides, not the mover's", MotionType::Translate, MoverSensor::Condition::AtMin,
         true, 0.0015f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The mover turns in each case, while the sensor's own type comes from the row. In the
        // last row the sensor compares displacement 0 with a minimum of -5, so AtMin fails
        // although the angle is near its minimum.
        SensorScene s;
        auto* sensor = s.Add<MoverSensor>();
        sensor->mover = s.mover;
        sensor->motionType = c.sensorType;
        sensor->condition = c.condition;
        sensor->whenAtRest = c.whenAtRest;
        // The mover is placed before the step, so the sensor's step already finds the new value
        // and state.
        s.Place(c.angle, c.moving);
        s.world.Step();
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
}

TEST(MoverSensor, AtMinAndNotAtMinHoldTogetherAHairOffTheMinimum) {
    SensorScene s;
    auto* at = s.Add<MoverSensor>();
    auto* notAt = s.Add<MoverSensor>();
    // Only what both sensors share is set here. The first one keeps its default condition, AtMin,
    // and the second is changed after the loop.
    for (MoverSensor* sensor : {at, notAt}) {
        sensor->mover = s.mover;
        sensor->motionType = MotionType::Rotate;
    }
    notAt->condition = MoverSensor::Condition::NotAtMin;
    // 0.001 is within AtMin's tolerance, yet it is not equal to the minimum of 0, so the two
    // conditions are not opposites and code must not treat them as such.
    s.Place(0.001f, false);
    s.world.Step();
    EXPECT_TRUE(at->AreConditionsMet());
    EXPECT_TRUE(notAt->AreConditionsMet());
}

TEST(MoverDisplacementSensor, EqualCatchesAValuePassedWithinOneFrame) {
    // Of the four combinations only one fails on the crossing frame: rest is asked for and the
    // mover is still moving.
    for (bool whenAtRest : {false, true}) {
        for (bool restingOnThatFrame : {false, true}) {
            SCOPED_TRACE(std::string(whenAtRest ? "at rest asked" : "at rest not asked") +
                         (restingOnThatFrame ? ", resting" : ", moving"));
            SensorScene s(MotionType::Translate);
            auto* sensor = s.Add<MoverDisplacementSensor>();
            sensor->mover = s.mover;
            // The condition type stays at its default, Equal. It tests whether the value lies
            // between the last reading and the present one, since a moving value seldom lands on
            // it exactly.
            sensor->DisplacementValue = 2.0f;
            sensor->whenAtRest = whenAtRest;
            s.Place(1.9f, true);
            s.world.Step();
            EXPECT_FALSE(sensor->AreConditionsMet()) << "the first step only takes a reading";
            // The readings are now 1.9 and 2.1, and 2 lies between them although no step ever read
            // 2.
            s.Place(2.1f, !restingOnThatFrame);
            s.world.Step();
            EXPECT_EQ(sensor->AreConditionsMet(), !whenAtRest || restingOnThatFrame);
            // The last reading moves up to 2.1, so the crossing counts for a single step. The
            // mover rests here, which rules out the rest condition as the reason for the false
            // answer.
            s.Place(2.3f, false);
            s.world.Step();
            EXPECT_FALSE(sensor->AreConditionsMet()) << "2 lies outside [2.1, 2.3]";
        }
    }
}

// The mover stands at -30 and the sensor compares 30. GreaterThan is strict, so 30 fails against
// 30, and Equal can never match -30 because a size is not negative.
TEST(MoverDisplacementSensor, ComparesTheSizeOfATurningMoversAngle) {
    const struct {
        MoverDisplacementSensor::ConditionType type;
        float value;
        bool holds;
    } cases[] = {
        {MoverDisplacementSensor::ConditionType::GreaterThan, 29.0f, true},
        {MoverDisplacementSensor::ConditionType::GreaterThan, 30.0f, false},
        {MoverDisplacementSensor::ConditionType::SmallerThan, 31.0f, true},
        {MoverDisplacementSensor::ConditionType::Equal, 30.0f, true},
        {MoverDisplacementSensor::ConditionType::Equal, -30.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SensorScene s;
        auto* sensor = s.Add<MoverDisplacementSensor>();
        sensor->mover = s.mover;
        sensor->conditionType = c.type;
        sensor->DisplacementValue = c.value;
        s.Place(-30.0f, false);
        // Equal needs two readings. The mover does not move between them, so the range is the
        // single point [30, 30], which still contains 30.
        s.world.Step(2);
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
}

TEST(KVRAngleDisplacementSensor, WrapsAnglesIntoOneTurn) {
    const struct {
        float in;
        float out;
    } cases[] = {{0.0f, 0.0f},      {360.0f, 0.0f}, {-10.0f, 350.0f}, {725.0f, 5.0f},
                 {-370.0f, 350.0f}, {720.0f, 0.0f}, {-1e-6f, 0.0f}};
    // The results stay within 0 to just under 360: 725 loses two turns and gives 5, and -370 gains
    // two and gives 350. For -1e-6, adding 360 rounds to exactly 360 in a float, which has to come
    // out as 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(KVRAngleDisplacementSensor::WrapAngle(c.in), c.out) << c.in;
}

TEST(KVRAngleDisplacementSensor, WithinLimitsTestsTheRangeBetweenTheWrappedLimits) {
    // minLimit -10 and maxLimit 10 wrap to 350 and 10: the range is [10, 350], everything except the
    // twenty degrees around 0.
    const struct {
        float angle;
        bool holds;
    } cases[] = {{0.0f, false},  {5.0f, false},  {-5.0f, false}, {10.0f, true},
                 {180.0f, true}, {350.0f, true}, {-10.0f, true}, {370.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        SensorScene s;
        auto* sensor = s.Add<KVRAngleDisplacementSensor>();
        sensor->mover = s.mover;
        sensor->conditionType = KVRAngleDisplacementSensor::ConditionType::WithinLimits;
        sensor->minLimit = -10.0f;
        sensor->maxLimit = 10.0f;
        // Angles outside one turn are placed as they are and wrapped by the sensor: -5 becomes 355
        // and lies outside [10, 350], while 370 becomes 10 and sits on the limit, which is
        // included.
        s.Place(c.angle, false);
        s.world.Step();
        EXPECT_FALSE(sensor->AreConditionsMet()) << "the first step only takes a reading";
        s.world.Step();
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
        // moverValue holds the wrapped reading, so placing -10 leaves 350 there and not -10.
        EXPECT_FLOAT_EQ(sensor->moverValue, KVRAngleDisplacementSensor::WrapAngle(c.angle));
    }
}

TEST(KVRAngleDisplacementSensor, EqualCatchesAWrappedAngleAndAngleBetweenTakesTheShorterWay) {
    SensorScene s;
    auto* sensor = s.Add<KVRAngleDisplacementSensor>();
    sensor->mover = s.mover;
    // The default condition, Equal, is used here as well. Both readings are wrapped before the
    // comparison, so the range is [290, 310] and not [-70, -50], which would miss 300.
    sensor->DisplacementValue = 300.0f;
    s.Place(-50.0f, false);  // 310
    s.world.Step();
    s.Place(-70.0f, false);  // 290: 300 was passed
    s.world.Step();
    EXPECT_TRUE(sensor->AreConditionsMet());

    // From 350 to 10 is 20 degrees forward; from 10 to 350, -20.
    sensor->DisplacementValue = 10.0f;
    // The second argument is the starting angle, and the first is compared with the signed turn
    // from there to DisplacementValue. Plain subtraction would give 10 - 350 = -340; the shorter
    // way is 20, so 20 passes and 19 does not.
    EXPECT_TRUE(sensor->AngleBetween(20.0f, 350.0f));
    EXPECT_FALSE(sensor->AngleBetween(19.0f, 350.0f));
    sensor->DisplacementValue = 350.0f;
    // Going the other way the turn is negative: 350 - 10 = 340 becomes -20.
    EXPECT_TRUE(sensor->AngleBetween(-20.0f, 10.0f));
}

TEST(MotionSensor, StartAndStopHoldForOneStep) {
    // The mover: moving on frames 1-2, resting on 3-5, moving again on 6.
    const bool moving[] = {true, true, false, false, false, true};
    const struct {
        MotionSensor::DetectOn detectOn;
        // One character for each frame, 1 where the sensor holds. The start on frame 1 counts
        // although no frame came before it, so a sensor begins as if its mover had been at rest.
        const char* answers;
    } cases[] = {
        {MotionSensor::DetectOn::AnyMotion, "110001"},
        {MotionSensor::DetectOn::StartMoving, "100001"},
        {MotionSensor::DetectOn::StopMoving, "001000"},
        {MotionSensor::DetectOn::NoMotion, "001110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.detectOn));
        SensorScene s;
        auto* sensor = s.Add<MotionSensor>();
        sensor->mover = s.mover;
        sensor->detectOn = c.detectOn;
        std::string answers;
        // The state is set, then stepped, then asked, so each answer belongs to the frame just
        // run. StopMoving holds on frame 3 alone, while NoMotion holds on frames 3 to 5.
        for (bool m : moving) {
            s.Place(0.0f, m);
            s.world.Step();
            answers += sensor->AreConditionsMet() ? '1' : '0';
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(MoverSensors, WithoutAMoverNeverHoldAndTheMotionKindsSaySo) {
    SensorScene s;
    s.world.log().ExpectError("No mover set on sensor!");
    auto* motion = s.Add<MotionSensor>();
    // The settings in this test are chosen to hold easily if a missing mover were read as zero or
    // as resting: no motion here, a ratio above -1, a value above -100. A false answer then shows
    // that the missing mover itself is what decides.
    motion->detectOn = MotionSensor::DetectOn::NoMotion;
    auto* momentum = s.Add<MoverMomentumSensor>();
    momentum->threshold(-1.0f);
    auto* limit = s.Add<MoverSensor>();
    limit->condition = MoverSensor::Condition::NotAtMin;
    auto* displacement = s.Add<MoverDisplacementSensor>();
    displacement->conditionType = MoverDisplacementSensor::ConditionType::GreaterThan;
    displacement->DisplacementValue = -100.0f;
    auto* kvr = s.Add<KVRAngleDisplacementSensor>();
    kvr->conditionType = KVRAngleDisplacementSensor::ConditionType::GreaterThan;
    kvr->DisplacementValue = -100.0f;
    auto* rest = s.Add<MoverAtRestSensor>();
    s.world.Step(3);
    // Three steps are run and only two lines are expected, one from the motion sensor and one from
    // the momentum sensor. The other four stay silent.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "No mover set on sensor!"), 2)
        << "one line for each of the motion kinds, at their start steps only";
    // The sensors have different pointer types, so the list names the base type explicitly; a bare
    // braced list could not be deduced.
    for (GameLogic::Sensor* sensor :
         std::initializer_list<GameLogic::Sensor*>{motion, momentum, limit, displacement, kvr, rest})
        EXPECT_FALSE(sensor->AreConditionsMet());
}

TEST(MoverAtRestSensor, HoldsWhileTheMoverRests) {
    SensorScene s;
    auto* sensor = s.Add<MoverAtRestSensor>();
    sensor->mover = s.mover;
    // No step is run in this test: the sensor reads the mover when it is asked, so a change made
    // by Place shows in the very next answer.
    EXPECT_TRUE(sensor->AreConditionsMet());
    s.Place(10.0f, true);
    EXPECT_FALSE(sensor->AreConditionsMet());
}

// At 60 degrees per second and a top speed of 500 the ratio is 0.12, above a threshold of 0.1 and
// below 0.2. At a top speed of 30 the ratio of 2 is clamped to 1, and 1 is not greater than 1.
TEST(MoverMomentumSensor, HoldsWhileTheMoverTurnsFasterThanItsShareOfTopSpeed) {
    // The mover turns 1 degree per frame at 60 frames a second: 60 degrees per second.
    const struct {
        const char* label;
        float threshold;
        float topSpeed;
        bool turning;
        bool holds;
    } cases[] = {
        {"threshold 0 and turning", 0.0f, 500.0f, true, true},
        {"threshold 0 and still", 0.0f, 500.0f, false, false},
        {"below the share", 0.1f, 500.0f, true, true},
        {"above the share", 0.2f, 500.0f, true, false},
        {"the ratio clamps to 1, compared strictly", 1.0f, 30.0f, true, false},
        {"a top speed of 0: any turn is full speed", 0.99f, 0.0f, true, true},
        {"a top speed of 0 and still", 0.0f, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SensorScene s;
        s.mover->limits.maxAngularVelocity = c.topSpeed;
        auto* sensor = s.Add<MoverMomentumSensor>();
        sensor->mover(s.mover);
        sensor->threshold(c.threshold);
        for (int frame = 1; frame <= 10; ++frame) {
            // The angle follows the frame number, so each step after the first sees a change of
            // exactly 1 degree. The still cases keep angle 0 and a resting mover.
            s.Place(c.turning ? static_cast<float>(frame) : 0.0f, c.turning);
            s.world.Step();
        }
        EXPECT_EQ(sensor->AreConditionsMet(), c.holds);
    }
    EXPECT_FLOAT_EQ(MoverMomentumSensor::SpeedRatio(250.0f, 500.0f), 0.5f);
    // 900 / 500 is 1.8 and is clamped to 1.
    EXPECT_FLOAT_EQ(MoverMomentumSensor::SpeedRatio(900.0f, 500.0f), 1.0f);
    // A top speed of 0 is handled apart from the division: no turning gives 0, where 0 / 0 would
    // give NaN, which compares false with every threshold.
    EXPECT_FLOAT_EQ(MoverMomentumSensor::SpeedRatio(0.0f, 0.0f), 0.0f);
    // A negative top speed is treated like 0, so any turning counts as full speed; dividing would
    // give -5.
    EXPECT_FLOAT_EQ(MoverMomentumSensor::SpeedRatio(5.0f, -1.0f), 1.0f);
}
