// Triggers' forced firings and their bookmarks: what plays on the sequencer, what reaches the recorder
// of firings, and what the on and off flags become.

#include "game/logic/trigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/i_trigger_recorder.h"
#include "game/logic/sequencer_service.h"
#include "testkit/game/logic_scene.h"

using GameLogic::BaseTrigger;
using Action = BaseTrigger::TriggerAction;

namespace {

class Recorder : public GameLogic::ITriggerRecorder {
  public:
    std::vector<std::string> firings;
    void PublishTrigger(GameLogic::Trigger& trigger, Action action) override {
        firings.push_back(trigger.gameObject()->name + (action == Action::On ? " On" : " Off"));
    }
};

struct TriggerScene : logictest::LogicScene {
    GameLogic::Trigger* trigger = world.Spawn<GameLogic::Trigger>("Lever");
    Recorder recorder;

    TriggerScene() {
        trigger->OnAction = BookmarkWithProbe("Raise");
        trigger->OffAction = BookmarkWithProbe("Lower");
        GameLogic::ITriggerRecorder::Install(&recorder);
    }
    ~TriggerScene() {
        GameLogic::ITriggerRecorder::Install(nullptr);
        GameStart::FASTFORWARD = false;
    }

    /// The bookmarks whose graphs began, and "stop" where a stop put a running graph back to Idle.
    std::vector<std::string> Plays() { return log.Plays(); }
};

}  // namespace

TEST(Trigger, ForcedFiringsPlayTheirBookmarkRecordItAndSetTheFlags) {
    const struct {
        const char* label;
        bool startOn;
        void (*fire)(BaseTrigger&);
        std::vector<std::string> plays;
        std::vector<std::string> recorded;
        bool on;
    } cases[] = {
        {"on", false, [](BaseTrigger& t) { t.ForceOnAction(); }, {"Raise"}, {"Lever On"}, true},
        {"off", true, [](BaseTrigger& t) { t.ForceOffAction(); }, {"Lower"}, {"Lever Off"}, false},
        {"on without playing nodes",
         false,
         [](BaseTrigger& t) { t.ForceTriggerWithoutPlayingNodes(Action::On); },
         {},
         {},
         true},
        {"off without playing nodes",
         true,
         [](BaseTrigger& t) { t.ForceTriggerWithoutPlayingNodes(Action::Off); },
         {},
         {},
         false},
        {"an action of no name",
         true,
         [](BaseTrigger& t) { t.ForceTriggerWithAction(static_cast<Action>(7)); },
         {},
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TriggerScene s;
        s.trigger->triggered = c.startOn;
        s.trigger->hasBeenTriggered = c.startOn;
        c.fire(*s.trigger);
        EXPECT_EQ(s.Plays(), c.plays);
        EXPECT_EQ(s.recorder.firings, c.recorded);
        EXPECT_EQ(s.trigger->triggered, c.on);
        EXPECT_EQ(s.trigger->hasBeenTriggered, c.on);
    }
}

TEST(Trigger, WhatPlaysAndWhatIsRecordedForEachSetting) {
    const struct {
        const char* label;
        bool unsetBookmark;
        bool replay;
        bool stopSequencer;
        bool recorderInstalled;
        std::vector<std::string> plays;
        std::vector<std::string> recorded;
    } cases[] = {
        {"an unset bookmark: nothing", true, false, false, true, {}, {}},
        {"replay: played, not recorded", false, true, false, true, {"Raise"}, {}},
        {"stop first", false, false, true, true, {"Earlier", "stop", "Raise"}, {"Lever On"}},
        {"no recorder installed", false, false, false, false, {"Raise"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TriggerScene s;
        if (c.unsetBookmark) s.trigger->OnAction = nullptr;
        if (!c.recorderInstalled) GameLogic::ITriggerRecorder::Install(nullptr);
        s.trigger->stopSequencerService = c.stopSequencer;
        // A graph that keeps running, so that a stop has something to stop.
        if (c.stopSequencer) s.service->PlayFromBookmark(s.BookmarkWithProbe("Earlier", -1));
        GameStart::FASTFORWARD = c.replay;
        s.trigger->ForceOnAction();
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(s.Plays(), c.plays);
        EXPECT_EQ(s.recorder.firings, c.recorded);
        EXPECT_TRUE(s.trigger->triggered);
    }
}
