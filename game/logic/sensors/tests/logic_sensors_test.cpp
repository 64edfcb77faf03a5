// The sensors that combine or count: and, or and not over other sensors (each listed one asked, in order,
// every time; a list reaching itself refused), the first frames of the scene, and the counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/base_trigger.h"
#include "game/logic/sensors/and_sensor.h"
#include "game/logic/sensors/cumulative_sensor.h"
#include "game/logic/sensors/not_sensor.h"
#include "game/logic/sensors/or_sensor.h"
#include "game/logic/sensors/register_sensors_types.h"
#include "game/logic/sensors/start_sensor.h"
#include "testkit/game/trigger_scene.h"
#include "testkit/test_world.h"

using GameLogic::AndSensor;
using GameLogic::CumulativeSensor;
using GameLogic::NotSensor;
using GameLogic::OrSensor;
using GameLogic::StartSensor;
using triggertest::CountingSensor;

namespace {

struct LogicSensorScene {
    testkit::TestWorld world;

    LogicSensorScene() { RegisterSensorsTypes(); }

    // The sensor gives a fixed answer and counts in asks how often it was asked. That lets a test
    // tell a sensor that was skipped from one whose answer did not matter.
    CountingSensor* Counting(bool answer) {
        auto* sensor = world.Spawn<CountingSensor>("Counting");
        sensor->answer = answer;
        return sensor;
    }
    template <class S>
    S* Add(const std::string& name) {
        return world.Spawn<S>(name);
    }
};

}  // namespace

TEST(LogicSensors, AndAndOrAskEveryListedSensorOnceInOrderWhateverTheAnswerSoFar) {
    const struct {
        const char* label;
        std::vector<bool> answers;
        bool andHolds;
        bool orHolds;
    } cases[] = {
        {"none listed", {}, true, false},
        {"all hold", {true, true, true}, true, true},
        {"the first does not", {false, true, true}, false, true},
        {"only the last holds", {false, false, true}, false, true},
        {"none holds", {false, false}, false, false},
    };
    // Each case gets its own scene, so the ask counts start from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogicSensorScene s;
        auto* all = s.Add<AndSensor>("And");
        // Both sensors list the same counting sensors, which is why the expected count is one
        // after the and is asked and two after the or.
        auto* any = s.Add<OrSensor>("Or");
        std::vector<CountingSensor*> listed;
        for (bool answer : c.answers) {
            listed.push_back(s.Counting(answer));
            all->sensors.emplace_back(listed.back());
            any->sensors.emplace_back(listed.back());
        }
        s.world.Step();
        // For {false, true, true} an and that stopped at the first false would leave the other two
        // at zero asks. The step before adds none either, since the count is exactly one.
        EXPECT_EQ(all->AreConditionsMet(), c.andHolds);
        for (const CountingSensor* sensor : listed) EXPECT_EQ(sensor->asks, 1);
        // For {true, true, true} an or that stopped at the first true would leave the last two at
        // one ask. With an empty list the or does not hold, while the and does.
        EXPECT_EQ(any->AreConditionsMet(), c.orHolds);
        for (const CountingSensor* sensor : listed) EXPECT_EQ(sensor->asks, 2);
    }
}

TEST(LogicSensors, NotNegatesItsSensorAndHoldsWithoutOne) {
    LogicSensorScene s;
    auto* negation = s.Add<NotSensor>("Not");
    s.world.Step();
    // An unset inner sensor counts as not holding, and the negation of that holds.
    EXPECT_TRUE(negation->AreConditionsMet());
    CountingSensor* inner = s.Counting(true);
    negation->sensor = inner;
    EXPECT_FALSE(negation->AreConditionsMet());
    inner->answer = false;
    EXPECT_TRUE(negation->AreConditionsMet());
    // Two asks were made since the inner sensor was set, and each reached it. The answer is not
    // kept between asks, so a change to the inner sensor shows at once without a step.
    EXPECT_EQ(inner->asks, 2);
}

TEST(LogicSensors, AMissingEntryNeverHoldsAndIsReportedOnceAtTheStartStep) {
    LogicSensorScene s;
    s.world.log().ExpectError("AndSensor lists a missing sensor");
    s.world.log().ExpectError("OrSensor lists a missing sensor");
    auto* all = s.Add<AndSensor>("And");
    auto* any = s.Add<OrSensor>("Or");
    CountingSensor* holding = s.Counting(true);
    for (auto* list : {&all->sensors, &any->sensors}) {
        // The empty entry comes first, so the count checked below also shows that the sensor
        // listed after it is still asked.
        list->emplace_back();  // a reference the scene left empty
        list->emplace_back(holding);
    }
    s.world.Step(2);
    // The missing entry counts as one that does not hold: it is enough to fail the and, while the
    // or still holds through its other entry.
    EXPECT_FALSE(all->AreConditionsMet());
    EXPECT_TRUE(any->AreConditionsMet());
    EXPECT_EQ(holding->asks, 2);
    // Two steps and one ask of each sensor give just two lines, one from the and and one from the
    // or.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 2);
}

TEST(LogicSensors, ASensorReachingItselfIsRefusedWithOneLineAndNeverHolds) {
    const struct {
        const char* label;
        const char* reported;
    } cases[] = {
        {"an and listing itself", "AndSensor reaches itself"},
        {"a not naming itself", "NotSensor reaches itself"},
        {"an or through a not back to itself", "OrSensor reaches itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogicSensorScene s;
        // In the third case both the or and the not lie on the loop, so further lines with this
        // text are tolerated beside the one the case requires.
        s.world.log().AllowError("reaches itself");
        s.world.log().ExpectError(c.reported);
        CountingSensor* holding = s.Counting(true);
        GameLogic::Sensor* asked = nullptr;
        // The first letter of the expected message picks which loop to build: A for the and, N for
        // the not, otherwise the or.
        if (c.reported[0] == 'A') {
            auto* all = s.Add<AndSensor>("And");
            all->sensors = {engine::Ref<GameLogic::Sensor>(holding), engine::Ref<GameLogic::Sensor>(all)};
            asked = all;
        } else if (c.reported[0] == 'N') {
            auto* negation = s.Add<NotSensor>("Not");
            negation->sensor = negation;
            asked = negation;
        } else {
            auto* any = s.Add<OrSensor>("Or");
            auto* negation = s.Add<NotSensor>("Not");
            negation->sensor = any;
            any->sensors = {engine::Ref<GameLogic::Sensor>(holding),
                            engine::Ref<GameLogic::Sensor>(negation)};
            asked = any;
        }
        s.world.Step(3);
        // For the not this is more than passing on a false answer: negating an inner false would
        // give true, so the refusal has to settle the sensor's own answer.
        EXPECT_FALSE(asked->AreConditionsMet());
        EXPECT_FALSE(asked->AreConditionsMet());
        // The holding sensor is listed before the loop in the and and or cases, yet it is never
        // asked: a refused sensor answers without going through its list.
        EXPECT_EQ(holding->asks, 0);
    }
}

TEST(LogicSensors, ALoopMadeAfterTheStartStepIsCaughtWhenTheAskComesBackRound) {
    LogicSensorScene s;
    auto* outer = s.Add<AndSensor>("Outer");
    auto* inner = s.Add<NotSensor>("Inner");
    outer->sensors.emplace_back(inner);
    s.world.Step();
    // The inner not has no sensor yet, so it holds, and so does the and that lists it. The start
    // step has passed with no loop to find.
    ASSERT_TRUE(outer->AreConditionsMet());

    s.world.log().ExpectError("AndSensor reaches itself");
    inner->sensor = outer;
    // Outer asks inner, and inner asks outer while outer is still answering. If that nested ask
    // only returned false, inner would turn it into true and outer would hold, so the loop must
    // make the whole ask fail.
    EXPECT_FALSE(outer->AreConditionsMet());
    EXPECT_FALSE(outer->AreConditionsMet());
    // The second ask fails like the first but adds no line.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 1);
}

TEST(StartSensor, HoldsUntilItsOwnStepHasRunTwiceSoTheTriggerSeesItByComponentOrder) {
    const struct {
        const char* label;
        int sensorOrder;  // the trigger's order is 0
        std::vector<bool> triggeredByFrame;
    } cases[] = {
        {"the sensor steps first", -1, {true, false, false, false}},
        {"the trigger steps first", 1, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        triggertest::TriggerScene s;
        RegisterSensorsTypes();
        // The order is set before either component is spawned. At -1 the trigger in frame 2 finds
        // two sensor steps done and sees false; at 1 it finds only one done, still sees true, and
        // first sees false in frame 3.
        engine::ExecutionOrder::Set<StartSensor>(c.sensorOrder);
        auto* trigger = s.world.Spawn<GameLogic::BaseTrigger>("Trigger");
        // With repeatTrigger on, triggered is expected to fall back to false once the sensor stops
        // holding, so it can be recorded frame by frame.
        trigger->repeatTrigger = true;
        trigger->sensors.emplace_back(s.world.Spawn<StartSensor>("Start"));
        std::vector<bool> seen;
        for (std::size_t frame = 0; frame < c.triggeredByFrame.size(); ++frame) {
            s.world.Step();
            seen.push_back(trigger->triggered);
        }
        EXPECT_EQ(seen, c.triggeredByFrame);
    }
}

TEST(CumulativeSensor, HoldsFromTheCountOnForGoodAndIsToldByName) {
    LogicSensorScene s;
    auto* counter = s.Add<CumulativeSensor>("Counter");
    // The lookup by name depends on the types registered by the scene's constructor. The null
    // check below ends the test before the pointer is used.
    const engine::TypeInfo* type = engine::TypeRegistry::Find("GameLogic.CumulativeSensor");
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(counter->AreConditionsMet());
    // This call by name brings the count to 1, which is not enough; the direct call after it
    // brings it to 2, where the sensor starts to hold.
    ASSERT_TRUE(type->Invoke("IncrementTrigger", counter, {}).ok);
    EXPECT_FALSE(counter->AreConditionsMet());
    counter->IncrementTrigger();
    EXPECT_TRUE(counter->AreConditionsMet());
    s.world.Step(3);
    counter->IncrementTrigger();
    EXPECT_TRUE(counter->AreConditionsMet());
    // The count keeps rising after the condition is met, and the three steps in between leave it
    // alone.
    EXPECT_EQ(counter->currentCount(), 3);
}
