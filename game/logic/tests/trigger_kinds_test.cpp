// The trigger kinds: spam triggers, end-level triggers, interface-button triggers, world tap objects and
// the deprecated counting trigger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/input/game_touch.h"
#include "game/logic/cumulative_trigger_deprecated.h"
#include "game/logic/end_level_trigger.h"
#include "game/logic/spam_trigger.h"
#include "game/logic/ui_button_trigger.h"
#include "game/logic/world_tap_object.h"
#include "testkit/game/trigger_scene.h"

using Names = std::vector<std::string>;
using triggertest::CountingSensor;

// The three frames tell the cases apart. A chain that finishes at once can begin again in every
// frame and plays three times, while one that is still running is left alone and plays once.
TEST(SpamTrigger, PlaysItsBookmarkEveryFrameWithoutRestartingRunningNodesAndNeverPublishes) {
    const struct {
        const char* label;
        bool holds;
        int raiseTicks;  // 0: the chain finishes at once; -1: it keeps running
        Names plays;
    } cases[] = {
        {"holding, a chain that finishes at once", true, 0, {"Raise", "Raise", "Raise"}},
        {"holding, a chain still running", true, -1, {"Raise"}},
        {"not holding", false, 0, {"Lower", "Lower", "Lower"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        triggertest::TriggerScene s;
        auto* spam = s.world.Spawn<GameLogic::SpamTrigger>("Spam");
        spam->SetId("trg-spam");
        spam->OnAction = s.BookmarkWithProbe("Raise", c.raiseTicks);
        spam->OffAction = s.BookmarkWithProbe("Lower");
        spam->stopSequencerService = true;  // not read: nothing running is stopped
        // The sensor's answer picks the bookmark in each frame: OnAction while it holds, OffAction
        // while it does not.
        CountingSensor* sensor = s.AddSensor(spam, c.holds);
        s.world.Step(3);
        EXPECT_EQ(s.log.Plays(), c.plays);
        EXPECT_TRUE(s.Firings().empty());
        // The sensors are told in every frame, even when the running chain is not begun again, so
        // this count can be higher than the number of plays.
        EXPECT_EQ(sensor->toldOn, c.holds ? 3 : 0);
        EXPECT_EQ(sensor->toldOff, c.holds ? 0 : 3);
        // Both flags stay false although the bookmark played, so nothing may rely on them to learn
        // whether a spam trigger has acted.
        EXPECT_FALSE(spam->triggered);
        EXPECT_FALSE(spam->hasBeenTriggered);

        // Ends the polling altogether: two more frames add neither plays nor questions to the
        // sensor, which stays at the three of the first three frames.
        spam->DoubleDisabled();
        s.world.Step(2);
        EXPECT_EQ(s.log.Plays(), c.plays);
        EXPECT_EQ(sensor->asks, 3);
    }
}

// Follows the delay frame by frame. With frames of 0.125 s the trigger fires at 0.125 s and the
// half-second delay ends at 0.625 s, which is frame five. The comparison is strict, so the scene
// ends in frame six, at 0.75 s.
TEST(EndLevelTrigger, EndsTheSceneOnceOnTheFirstFrameMoreThanTheDelayAfterItFired) {
    triggertest::TriggerScene s;
    engine::Time::SetFrameTime(0.125f);  // exact in binary, so the delay ends exactly on a frame
    auto* flow = s.world.Spawn<GameFlowService>("Flow");
    flow->enableStartSequence = false;
    flow->levelMap = engine::Ref<LevelMap>(engine::Object::Create<LevelMap>());  // holds no level
    auto* end = s.world.Spawn<GameLogic::EndLevelTrigger>("End");
    end->SetId("trg-end");
    CountingSensor* sensor = s.AddSensor(end, true);
    s.world.Step();  // fires at 0.125 s: the end is due after 0.625 s
    EXPECT_TRUE(end->triggered);
    EXPECT_EQ(sensor->toldOn, 0) << "its firing replaces the trigger's: nobody is told";
    s.world.Step(4);  // 0.625 s is not past 0.625 s
    EXPECT_EQ(flow->endLevelCalls(), 0);
    s.world.Step();
    EXPECT_EQ(flow->endLevelCalls(), 1);
    // The sensor still holds and the time is long past due, yet the count must stay at one.
    s.world.Step(10);
    EXPECT_EQ(flow->endLevelCalls(), 1);
    EXPECT_TRUE(s.log.Plays().empty());
    EXPECT_TRUE(s.Published().empty());
}

// The flow service is looked up once, in the start step, and a trigger that found none stays
// without it. Sixty frames on either side of the late arrival are well over the half-second delay,
// so a later lookup would show up as a call.
TEST(EndLevelTrigger, WithoutAFlowServiceItFiresButNeverEndsTheScene) {
    triggertest::TriggerScene s;
    auto* end = s.world.Spawn<GameLogic::EndLevelTrigger>("End");
    s.AddSensor(end, true);
    s.world.Step(60);
    EXPECT_TRUE(end->triggered);
    // A flow service that arrives later is not the one the start step looked for.
    auto* flow = s.world.Spawn<GameFlowService>("Late Flow");
    flow->enableStartSequence = false;
    flow->levelMap = engine::Ref<LevelMap>(engine::Object::Create<LevelMap>());  // holds no level
    s.world.Step(60);
    EXPECT_EQ(flow->endLevelCalls(), 0);
}

// A press and a poll are separate routes. The press tells the sensors, plays and publishes without
// asking whether they hold, and it leaves the flags alone so that polling can still fire later.
TEST(UIButtonTrigger, APressTellsPlaysAndPublishesButLeavesTheFlagsAndThePolling) {
    triggertest::TriggerScene s;
    auto* button = s.world.Spawn<GameLogic::UIButtonTrigger>("Button");
    button->SetId("trg-button");
    button->OnAction = s.BookmarkWithProbe("Press");
    CountingSensor* sensor = s.AddSensor(button, false);
    s.world.Step();
    button->OnButtonPressed();
    button->OnButtonPressed();
    EXPECT_EQ(sensor->toldOn, 2);
    EXPECT_EQ(s.log.Plays(), (Names{"Press", "Press"}));
    EXPECT_EQ(s.Firings(), (Names{"trg-button On", "trg-button On"}));
    EXPECT_FALSE(button->triggered);
    EXPECT_FALSE(button->hasBeenTriggered);
    // A one-shot button trigger that was pressed still fires once by polling.
    sensor->answer = true;
    // Two frames with a holding sensor add just one play, because the polled firing sets triggered
    // and the trigger is one-shot.
    s.world.Step(2);
    EXPECT_EQ(s.log.Plays(), (Names{"Press", "Press", "Press"}));
    EXPECT_TRUE(button->triggered);
}

// The sensor holds from the start, so any polling would fire the trigger within the first three
// frames. It is not even asked, which leaves the tap as the way to fire.
TEST(WorldTapObject, IsATapDriverThatNeverPolls) {
    triggertest::TriggerScene s;
    auto* tap = s.world.Spawn<GameLogic::WorldTapObject>("Switch");
    CountingSensor* sensor = s.AddSensor(tap, true);
    s.world.Step(3);
    EXPECT_EQ(sensor->asks, 0);
    EXPECT_FALSE(tap->triggered);
    // The calls go through the interface, as the touch input would make them, and the driver's
    // name is that of the object.
    ITouchDriver& driver = *tap;
    GameTouch touch;
    EXPECT_TRUE(driver.Enabled());
    EXPECT_TRUE(driver.CanHandleTap(touch));
    EXPECT_FALSE(driver.CanHandleDrag(touch));
    EXPECT_EQ(driver.GetDriverName(), "Switch");
    driver.TouchBegan(touch);
    driver.TouchMoved(touch);
    driver.TouchEnded(touch);
    EXPECT_FALSE(tap->triggered) << "only a tap fires it";
    driver.OnTap(touch);
    EXPECT_TRUE(tap->triggered);
    EXPECT_EQ(sensor->toldOn, 1);
}

// OnTapAction() returns whether the tap fired. A one-shot object answers true once, a repeatable
// one each time, and a disabled one false even though it is repeatable.
TEST(WorldTapObject, TapsFireOnceWhenOneShotEveryTimeWhenRepeatableAndNeverWhenDisabled) {
    const struct {
        const char* label;
        bool repeat;
        bool enabled;
        std::vector<bool> answers;
    } cases[] = {
        {"one-shot", false, true, {true, false, false}},
        {"repeatable", true, true, {true, true, true}},
        {"disabled", true, false, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        triggertest::TriggerScene s;
        auto* tap = s.world.Spawn<GameLogic::WorldTapObject>("Switch");
        tap->SetId("trg-switch");
        tap->OnAction = s.BookmarkWithProbe("Tint");
        tap->repeatTrigger = c.repeat;
        tap->triggerEnabled = c.enabled;
        s.world.Step();
        std::vector<bool> answers;
        Names firings;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            answers.push_back(tap->OnTapAction());
            // The expected firings are built from the answers, so a tap that claims to have fired
            // must also have played and published. One-shot gives one entry, repeatable three,
            // disabled none.
            if (answers.back()) firings.push_back("trg-switch On");
            s.world.Step();
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(s.Firings(), firings);
        EXPECT_EQ(s.log.Plays(), Names(firings.size(), "Tint"));
    }
}

// The limit here is two. Live calls count up and play only on the call that reaches it, so the
// third and fourth add nothing. In a replay each call sets the count to the limit and plays, so
// four calls play four times.
TEST(CumulativeTrigger_DEPRECATED, PlaysOnTheCallThatReachesTheLimitOnlyAndAtOnceInAReplay) {
    const struct {
        const char* label;
        bool replay;
        std::vector<int> playsAfterEachCall;
    } cases[] = {
        {"live: the second call plays, later ones never", false, {0, 1, 1, 1}},
        {"replay: every call jumps to the limit and plays", true, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        triggertest::TriggerScene s;
        auto* counter = s.world.Spawn<GameLogic::CumulativeTrigger_DEPRECATED>("Counter");
        counter->bookmark = s.BookmarkWithProbe("Open");
        std::vector<int> plays;
        for (std::size_t i = 0; i < c.playsAfterEachCall.size(); ++i) {
            // The static flag is raised for this one call only, so that reading the log and later
            // tests run live again.
            GameStart::FASTFORWARD = c.replay;
            counter->IncrementTrigger();
            GameStart::FASTFORWARD = false;
            plays.push_back(static_cast<int>(s.log.Plays().size()));
        }
        EXPECT_EQ(plays, c.playsAfterEachCall);
        if (c.replay) {
            // Four replayed calls leave the count at two: it is set to the limit rather than added
            // to.
            EXPECT_EQ(counter->triggerCount(), 2);
        }
    }
}
