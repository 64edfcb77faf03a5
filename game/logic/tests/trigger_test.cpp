// Triggers: polling their sensors, forced firings, what each firing plays on the sequencer and what it
// publishes to the save service, and the one-frame delay of DisableTrigger.

#include "game/logic/trigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "testkit/game/trigger_scene.h"

using GameLogic::BaseTrigger;
using Action = BaseTrigger::TriggerAction;
using Names = std::vector<std::string>;
using triggertest::CountingSensor;

namespace {

/// A lever trigger that raises on and lowers off.
struct LeverScene : triggertest::TriggerScene {
    // The base scene is complete before this initialiser runs, so its world can be used here. The
    // bookmarks follow in the constructor.
    GameLogic::Trigger* trigger = world.Spawn<GameLogic::Trigger>("Lever");

    LeverScene() {
        trigger->SetId("trg-lever");
        trigger->OnAction = BookmarkWithProbe("Raise");
        trigger->OffAction = BookmarkWithProbe("Lower");
    }

    /// The bookmarks whose graphs began, and "stop" where a stop put a running graph back to Idle.
    Names Plays() { return log.Plays(); }
};

/// Runs a callable in its per-frame step.
class FrameHook : public engine::Behaviour {
  public:
    // Holds the work to do inside a frame. While it is empty, Update() does nothing, so a test can
    // clear it to act just once.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

}  // namespace

// Every sensor must hold for a firing, and an empty list does not count as all holding. The cases
// put the false sensor first and last, to show that neither position cuts the asking short.
TEST(TriggerPolling, FiresOnlyWhenEverySensorHoldsAndAsksThemAll) {
    const struct {
        const char* label;
        std::vector<int> sensors;  // 1 holds, 0 does not, -1 a missing entry
        Names plays;
    } cases[] = {
        {"no sensors never fire by polling", {}, {}},   {"(false, true): no firing", {0, 1}, {}},
        {"(true, false): no firing", {1, 0}, {}},       {"a missing entry reads as false", {1, -1}, {}},
        {"all hold: fires on once", {1, 1}, {"Raise"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LeverScene s;
        std::vector<CountingSensor*> made;
        for (int answer : c.sensors) {
            // A negative entry adds an empty reference, which has no counting sensor behind it and
            // so is left out of made.
            if (answer < 0)
                s.trigger->sensors.emplace_back();
            else
                made.push_back(s.AddSensor(s.trigger, answer == 1));
        }
        // With no firing, three frames ask each sensor three times. When all hold, the first frame
        // fires and the one-shot trigger asks no more, which leaves one.
        s.world.Step(3);
        EXPECT_EQ(s.Plays(), c.plays);
        EXPECT_EQ(s.trigger->triggered, !c.plays.empty());
        // Every sensor is asked in every frame until the one-shot trigger fires, even after a false one.
        for (CountingSensor* sensor : made) EXPECT_EQ(sensor->asks, c.plays.empty() ? 3 : 1);
    }
}

TEST(TriggerPolling, AOneShotTriggerFiresOnceAndNeverAsksItsSensorsAgain) {
    LeverScene s;
    CountingSensor* sensor = s.AddSensor(s.trigger, true);
    s.world.Step();
    // A trigger that still polled would now see its sensor let go and fire off. The untouched
    // count and the absent "Lower" show that it has stopped polling.
    sensor->answer = false;
    s.world.Step(3);
    EXPECT_EQ(sensor->asks, 1);
    EXPECT_EQ(sensor->toldOn, 1);
    EXPECT_EQ(sensor->toldOff, 0);
    EXPECT_EQ(s.Plays(), Names{"Raise"});
    EXPECT_EQ(s.Firings(), Names{"trg-lever On"});
    EXPECT_TRUE(s.trigger->triggered);
    // A polled firing moves the state as well as the flags, unlike the forced firings tested
    // further down.
    EXPECT_EQ(s.trigger->state, BaseTrigger::State::Trigger);
}

// Only a change in the answer fires. Of the five frames, the first fires on, the third off and the
// fifth on again, while the second and fourth repeat the answer before them. The sensor is asked
// in all five.
TEST(TriggerPolling, ARepeatableTriggerFiresOnOffAndOnAgain) {
    LeverScene s;
    s.trigger->repeatTrigger = true;
    CountingSensor* sensor = s.AddSensor(s.trigger, true);
    for (bool holds : {true, true, false, false, true}) {
        sensor->answer = holds;
        s.world.Step();
    }
    EXPECT_EQ(s.Plays(), (Names{"Raise", "Lower", "Raise"}));
    EXPECT_EQ(s.Firings(), (Names{"trg-lever On", "trg-lever Off", "trg-lever On"}));
    EXPECT_EQ(sensor->toldOn, 2);
    EXPECT_EQ(sensor->toldOff, 1);
    EXPECT_EQ(sensor->asks, 5);
    EXPECT_TRUE(s.trigger->triggered);
}

TEST(TriggerPolling, AnEmptyOffActionFiresOffWithNothingPlayedOrPublished) {
    LeverScene s;
    s.trigger->repeatTrigger = true;
    // Without an off bookmark the trigger still turns off and tells its sensors. The play and the
    // publication are what depend on a bookmark being set.
    s.trigger->OffAction = nullptr;
    CountingSensor* sensor = s.AddSensor(s.trigger, true);
    s.world.Step();
    sensor->answer = false;
    s.world.Step();
    EXPECT_FALSE(s.trigger->triggered);
    EXPECT_EQ(sensor->toldOff, 1);
    EXPECT_EQ(s.Plays(), Names{"Raise"});
    EXPECT_EQ(s.Firings(), Names{"trg-lever On"});
}

// Pins the order in which the save service hears of things: first the bookmark node, then the
// probe behind it, and last the firing itself. In a replay the same chain plays but none of it is
// published.
TEST(TriggerPolling, TheFiringIsPublishedAfterTheNodesItsBookmarkBeganAndNeverInAReplay) {
    {
        LeverScene s;
        s.AddSensor(s.trigger, true);
        s.world.Step();
        EXPECT_EQ(s.Published(), (Names{"node node-Raise", "node node-Raise-probe", "trg-lever On"}));
    }
    {
        LeverScene s;
        s.AddSensor(s.trigger, true);
        GameStart::FASTFORWARD = true;
        s.world.Step();
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(s.Plays(), Names{"Raise"});
        EXPECT_TRUE(s.Published().empty());
    }
}

// The hook starts the coroutine early in frame one, and the trigger still polls and fires later in
// that frame. Frames two and three do not ask the sensor, so its false answer goes unseen until
// EnableTrigger() lets frame four fire off.
TEST(TriggerPolling, DisableTriggerTakesEffectAtTheEndOfTheFrame) {
    triggertest::TriggerScene s;
    // Made first, so its step runs before the trigger's in each frame.
    auto* hook = s.world.Spawn<FrameHook>("Hook");
    auto* trigger = s.world.Spawn<GameLogic::Trigger>("Lever");
    trigger->repeatTrigger = true;
    CountingSensor* sensor = s.AddSensor(trigger, true);
    hook->onUpdate = [&] {
        hook->StartCoroutine(trigger->DisableTrigger());
        hook->onUpdate = nullptr;
    };
    s.world.Step();
    EXPECT_TRUE(trigger->triggered) << "the rest of the frame still polls";
    EXPECT_FALSE(trigger->triggerEnabled);
    sensor->answer = false;
    s.world.Step(2);
    EXPECT_EQ(sensor->asks, 1);
    EXPECT_TRUE(trigger->triggered);
    trigger->EnableTrigger();
    s.world.Step();
    EXPECT_FALSE(trigger->triggered);
}

// Forced firings skip the question to the sensors, and each case starts from flags that make a
// change visible. Leaving out the nodes also leaves out telling the sensors and publishing, so
// only the flags move. A value outside the enum changes nothing at all.
TEST(Trigger, ForcedFiringsTellTheSensorsPlayPublishAndSetTheFlagsButNeverTheState) {
    const struct {
        const char* label;
        bool startOn;
        void (*fire)(BaseTrigger&);
        Names plays;
        Names published;
        bool on;
        int toldOn, toldOff;
    } cases[] = {
        {"on", false, [](BaseTrigger& t) { t.ForceOnAction(); }, {"Raise"}, {"trg-lever On"}, true, 1, 0},
        {"off", true, [](BaseTrigger& t) { t.ForceOffAction(); }, {"Lower"}, {"trg-lever Off"}, false, 0, 1},
        {"on without playing nodes",
         false,
         [](BaseTrigger& t) { t.ForceTriggerWithoutPlayingNodes(Action::On); },
         {},
         {},
         true,
         0,
         0},
        {"off without playing nodes",
         true,
         [](BaseTrigger& t) { t.ForceTriggerWithoutPlayingNodes(Action::Off); },
         {},
         {},
         false,
         0,
         0},
        {"an action of no name",
         true,
         [](BaseTrigger& t) { t.ForceTriggerWithAction(static_cast<Action>(7)); },
         {},
         {},
         true,
         0,
         0},
        {"an action of no name, without playing nodes",
         false,
         [](BaseTrigger& t) { t.ForceTriggerWithoutPlayingNodes(static_cast<Action>(-1)); },
         {},
         {},
         false,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LeverScene s;
        CountingSensor* sensor = s.AddSensor(s.trigger, false);
        // Both flags are preset, so a forced off has something to clear and an unknown action has
        // something to leave alone.
        s.trigger->triggered = c.startOn;
        s.trigger->hasBeenTriggered = c.startOn;
        c.fire(*s.trigger);
        EXPECT_EQ(s.Plays(), c.plays);
        EXPECT_EQ(s.Firings(), c.published);
        EXPECT_EQ(s.trigger->triggered, c.on);
        EXPECT_EQ(s.trigger->hasBeenTriggered, c.on);
        // No frame has run, and the forced firing left the state where it was, so the next poll
        // starts from NotTriggered.
        EXPECT_EQ(s.trigger->state, BaseTrigger::State::NotTriggered);
        EXPECT_EQ(sensor->toldOn, c.toldOn);
        EXPECT_EQ(sensor->toldOff, c.toldOff);
        EXPECT_EQ(sensor->asks, 0);
    }
}

// Two plays are right here: one forced, one polled. The forced firing sets triggered but not the
// state, so triggered alone does not hold back the first poll of a repeatable trigger.
TEST(Trigger, ARepeatableTriggerForcedOnFiresAgainByPollingWhenItsSensorsHold) {
    LeverScene s;
    s.trigger->repeatTrigger = true;
    s.AddSensor(s.trigger, true);
    s.trigger->ForceOnAction();
    s.world.Step();
    EXPECT_EQ(s.Plays(), (Names{"Raise", "Raise"}));
    EXPECT_EQ(s.Firings(), (Names{"trg-lever On", "trg-lever On"}));
}

// Varies one setting at a time on a forced on. The flag must be set in each case, even when
// nothing plays or the firing cannot be published.
TEST(Trigger, WhatPlaysAndWhatIsPublishedForEachSetting) {
    const struct {
        const char* label;
        bool unsetBookmark;
        bool replay;
        bool stopSequencer;
        bool saveService;
        Names plays;
        Names published;
    } cases[] = {
        {"an unset bookmark: nothing", true, false, false, true, {}, {}},
        {"replay: played, not published", false, true, false, true, {"Raise"}, {}},
        {"stop first", false, false, true, true, {"Earlier", "stop", "Raise"}, {"trg-lever On"}},
        {"no save service: played, and the missing service reported",
         false,
         false,
         false,
         false,
         {"Raise"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LeverScene s;
        if (c.unsetBookmark) s.trigger->OnAction = nullptr;
        if (!c.saveService) {
            engine::Object::DestroyImmediate(s.save);
            s.world.log().ExpectError("Trying to access SaveService but it is yet to be initialized!");
            s.world.log().ExpectError("You probably need to add SaveService to your scene as a component!");
        }
        s.trigger->stopSequencerService = c.stopSequencer;
        // A graph that keeps running, so that a stop has something to stop.
        if (c.stopSequencer) s.service->PlayFromBookmark(s.BookmarkWithProbe("Earlier", -1));
        GameStart::FASTFORWARD = c.replay;
        s.trigger->ForceOnAction();
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(s.Plays(), c.plays);
        // Publications are recorded by the save service, which the last case has destroyed, so
        // there they are not read.
        if (c.saveService) {
            EXPECT_EQ(s.Firings(), c.published);
        }
        EXPECT_TRUE(s.trigger->triggered);
    }
}

// The list holds the id "gate" twice, and the earlier one must be returned. Letter case counts,
// and an empty id finds nothing.
TEST(Trigger, FindTriggerByIdGivesTheFirstExactMatch) {
    triggertest::TriggerScene s;
    std::vector<GameLogic::Trigger*> triggers;
    for (const char* id : {"gate", "lever", "gate"}) {
        triggers.push_back(s.world.Spawn<GameLogic::Trigger>(id));
        triggers.back()->SetId(id);
    }
    // The null at the front must be skipped, and it shifts the others by one: the first "gate" is
    // now at index 1 and "lever" at 2.
    triggers.insert(triggers.begin(), nullptr);
    EXPECT_EQ(GameLogic::Trigger::FindTriggerById("gate", triggers), triggers[1]);
    EXPECT_EQ(GameLogic::Trigger::FindTriggerById("lever", triggers), triggers[2]);
    EXPECT_EQ(GameLogic::Trigger::FindTriggerById("Gate", triggers), nullptr);
    EXPECT_EQ(GameLogic::Trigger::FindTriggerById("", triggers), nullptr);
}
