// The sequencer service: beginning nodes and their children, the per-frame passes, stopping, isolated
// plays, loops of instant nodes, and steps that play or stop from inside a pass.

#include "game/logic/sequencer_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/flow/boot/game_start.h"
#include "testkit/game/logic_scene.h"

using GameLogic::Bookmark;
using logictest::Connect;
using logictest::ProbeNode;
using Status = GameLogic::TaskNode::Status;
using Names = std::vector<std::string>;

TEST(SequencerService, AWaitingNodeThenAnInstantNodeFinishInTheFrameTheWaitEnds) {
    logictest::LogicScene s;
    Bookmark* start = s.Add<Bookmark>("Start");
    // A count of -1 makes a probe that does not end by itself, so here the onTick below decides
    // when it is done.
    ProbeNode* wait = s.Probe("Wait", -1);
    wait->onTick = [wait] {
        // The small margin absorbs rounding from adding up frame times. Without it the wait could
        // end one frame late.
        if (wait->elapsedTime() >= 0.5f - 1e-4f) wait->Finish();
    };
    ProbeNode* after = s.Probe("After");
    Connect(start, wait);
    Connect(wait, after);
    s.Init();

    s.service->PlayFromBookmark(start);
    EXPECT_EQ(start->status, Status::Finish);
    EXPECT_EQ(wait->status, Status::Running);
    EXPECT_EQ(after->begins, 0);
    EXPECT_TRUE(s.service->isPlaying());
    int frames = 0;
    // The cap of 100 keeps a wait that fails to end from hanging the test. Thirty frames for half
    // a second corresponds to steps of 1/60 second.
    while (wait->status == Status::Running && frames < 100) {
        s.world.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(after->status, Status::Finish);  // begun and finished in that same frame
    EXPECT_FALSE(s.service->isPlaying());
}

TEST(SequencerService, AFinishRestartsThePassFromTheNewestNode) {
    logictest::LogicScene s;
    s.log.ticks = true;
    ProbeNode* a = s.Probe("A", -1);
    ProbeNode* b = s.Probe("B", 1);
    ProbeNode* c = s.Probe("C", -1);
    // Played in the order A, B, C, which makes C the newest, and a pass runs from newest to
    // oldest. C ticks, B ticks and finishes, the pass starts over with C, and then A gets its
    // turn. C therefore ticks twice in one frame.
    for (ProbeNode* node : {a, b, c}) s.service->PlayFromNode(node);
    // Drops the entries logged while the nodes began, leaving the ticks of a single step.
    s.log.entries.clear();
    s.world.Step();
    EXPECT_EQ(s.log.entries, (Names{"C", "B", "C", "A"}));
    EXPECT_EQ(c->tickCount, 2);
    EXPECT_EQ(a->tickCount, 1);
}

TEST(SequencerService, HowANodeEndsDecidesWhetherItsChildrenBegin) {
    const struct {
        const char* label;
        Status end;
        bool childrenBegin;
    } cases[] = {
        {"finish", Status::Finish, true}, {"error", Status::Error, true}, {"stop", Status::Stop, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        logictest::LogicScene s;
        ProbeNode* first = s.Probe("First", 1);
        // An error lets the children begin just as a finish does, and Stop is the one ending in
        // the table that holds them back.
        first->endWith = c.end;
        ProbeNode* child = s.Probe("Child");
        Connect(first, child);
        // A far end that is not a task node is passed over.
        Connect(first, s.Add<GameLogic::Node>("Plain"));
        ProbeNode* other = s.Probe("Other", 2);
        s.Init();
        // Played before First and therefore older, so it is reached only if the pass continues
        // after First has ended.
        s.service->PlayFromNode(other);
        s.service->PlayFromNode(first);
        s.world.Step();
        EXPECT_EQ(child->begins, c.childrenBegin ? 1 : 0);
        EXPECT_EQ(other->tickCount, 1);  // the scan went on to the older node
        s.world.Step();
        EXPECT_EQ(other->status, Status::Finish);
        EXPECT_FALSE(s.service->isPlaying());
    }
}

TEST(SequencerService, StopPutsRunningNodesBackToIdleAndTheBookmarkPlaysAgain) {
    logictest::LogicScene s;
    Bookmark* bookmark = s.BookmarkWithProbe("Long", -1);
    // The cast relies on the helper connecting its probe as the bookmark's first child.
    auto* probe = static_cast<ProbeNode*>(bookmark->childNodes().front().Get());
    s.service->PlayFromBookmark(bookmark);
    s.world.Step();
    EXPECT_EQ(probe->tickCount, 1);
    s.service->PlayFromNode(probe);  // already running: untouched
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->tickCount, 1);

    s.service->Stop();
    // Stop returns the node to Idle and not to a finished state, and the bookmark can begin it
    // again below.
    EXPECT_EQ(probe->status, Status::Idle);
    EXPECT_FALSE(s.service->isPlaying());
    EXPECT_TRUE(s.service->nodesRunning().empty());
    s.world.Step();
    EXPECT_EQ(probe->tickCount, 1);

    s.service->PlayFromBookmark(bookmark);
    EXPECT_EQ(probe->begins, 2);
    EXPECT_EQ(probe->status, Status::Running);
    // Playing null is a call that does nothing, so callers need no check for an unset bookmark or
    // node.
    s.service->PlayFromBookmark(nullptr);
    s.service->PlayFromNode(nullptr);
}

TEST(SequencerService, AnIsolatedPlaySuppressesOnlyChildrenOfANodeThatEndsInsideIt) {
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "a waiting node" : "an instant node");
        logictest::LogicScene s;
        ProbeNode* node = s.Probe("Node", waits ? 1 : 0);
        ProbeNode* child = s.Probe("Child");
        Connect(node, child);
        s.Init();
        // The isolated mark lasts only as long as this call. An instant node ends inside it, so
        // its child is dropped for good. A waiting node ends in the next step, when the mark is
        // gone, and its child begins as usual.
        s.service->PlayNodeIsolated(node);
        EXPECT_FALSE(node->isolated);
        EXPECT_EQ(child->begins, 0);
        s.world.Step();
        EXPECT_EQ(child->begins, waits ? 1 : 0);
    }
}

TEST(SequencerService, RunBookmarkEndsInItsFirstStepWhenEverythingIsInstant) {
    logictest::LogicScene s;
    Bookmark* instant = s.BookmarkWithProbe("Instant");
    // The routine does its work in MoveNext, and a false result means that it has ended.
    engine::Routine routine = s.service->RunBookmark(instant);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(s.log.entries, Names{"Instant"});

    Bookmark* slow = s.BookmarkWithProbe("Slow", 2);
    // MoveNext only looks at the nodes, and world steps move them. The probe needs two ticks, so
    // the routine still waits after the first step and ends after the second.
    engine::Routine waiting = s.service->RunBookmark(slow);
    EXPECT_TRUE(waiting.MoveNext());
    s.world.Step();
    EXPECT_TRUE(waiting.MoveNext());
    s.world.Step();
    EXPECT_FALSE(waiting.MoveNext());
}

TEST(SequencerService, RunBookmarkEndsWhenTheSequencerIsStoppedUnderIt) {
    logictest::LogicScene s;
    Bookmark* slow = s.BookmarkWithProbe("Slow", -1);
    engine::Routine waiting = s.service->RunBookmark(slow);
    EXPECT_TRUE(waiting.MoveNext());
    // A routine that waited for the probe to finish would now wait forever, so it has to end on
    // Idle as well.
    s.service->Stop();  // the probe is Idle for good now
    EXPECT_FALSE(waiting.MoveNext());
}

TEST(SequencerService, GetCurrentRunningNodeGivesTheOldestOrSaysNothingRuns) {
    logictest::LogicScene s;
    // Start clears paused, as the last lines show. It has to run before the flag is set below, or
    // the step there could undo the pause.
    s.world.Step();  // the service's start step
    s.world.log().ExpectError("GetCurrentRunningNode :: This sequencer is not running!");
    EXPECT_EQ(s.service->GetCurrentRunningNode(), nullptr);
    ProbeNode* old = s.Probe("Old", -1);
    s.service->PlayFromNode(old);
    s.service->PlayFromNode(s.Probe("New", -1));
    EXPECT_EQ(s.service->GetCurrentRunningNode(), old);

    s.service->paused = true;
    s.world.Step();
    EXPECT_EQ(old->tickCount, 0);
    s.service->Start();
    EXPECT_FALSE(s.service->paused);
}

// A loop of nodes that all finish at once goes round once per frame instead of recursing without end,
// under fast-forward (where every node finishes at once) and in play.
TEST(SequencerService, ALoopOfInstantNodesGoesRoundOncePerFrame) {
    for (const bool fastForward : {false, true}) {
        SCOPED_TRACE(fastForward ? "fast-forward" : "play");
        logictest::LogicScene s;
        ProbeNode* a = s.Probe("A");
        ProbeNode* b = s.Probe("B");
        // Each node is the other's child. A and B begin once, and the second turn to A is held
        // over to the next update, which is why the service still counts as playing.
        Connect(a, b);
        Connect(b, a);
        s.Init();
        GameStart::FASTFORWARD = fastForward;
        s.service->PlayFromNode(a);
        EXPECT_EQ(s.log.entries, (Names{"A", "B"}));
        EXPECT_TRUE(s.service->isPlaying());
        s.service->UpdateSequencer();
        EXPECT_EQ(s.log.entries, (Names{"A", "B", "A", "B"}));
        // The flag is static and shared by all tests, so it is put back before the round ends.
        GameStart::FASTFORWARD = false;
        s.service->Stop();
        s.service->UpdateSequencer();
        // Stop also discards the held-over node, so the update after it begins nothing and the log
        // stays at four entries.
        EXPECT_EQ(s.log.entries.size(), 4u);
    }
}

TEST(SequencerService, AStepMayPlayABookmarkOrStopTheSequencer) {
    logictest::LogicScene s;
    Bookmark* other = s.BookmarkWithProbe("Other", -1);
    ProbeNode* player = s.Probe("Player", -1);
    // The bookmark's probe becomes the newest running node, and the player's finish restarts the
    // pass from the newest, which gives the probe its tick in this same frame.
    player->onTick = [&] {
        s.service->PlayFromBookmark(other);
        player->Finish();
    };
    s.service->PlayFromNode(player);
    s.world.Step();
    auto* otherProbe = static_cast<ProbeNode*>(other->childNodes().front().Get());
    EXPECT_EQ(otherProbe->status, Status::Running);
    EXPECT_EQ(otherProbe->tickCount, 1);  // begun during the pass and stepped in the same frame

    // The newest node stops everything in the middle of a pass: the older ones are not stepped.
    ProbeNode* older = s.Probe("Older", -1);
    // Played last, so it is stepped first. Its Stop has to end the pass that is under way,
    // including for the probe left running from the first half.
    ProbeNode* stopper = s.Probe("Stopper", -1);
    stopper->onTick = [&] { s.service->Stop(); };
    s.service->PlayFromNode(older);
    s.service->PlayFromNode(stopper);
    s.world.Step();
    EXPECT_FALSE(s.service->isPlaying());
    EXPECT_EQ(older->tickCount, 0);
    EXPECT_EQ(older->status, Status::Idle);
    EXPECT_EQ(otherProbe->status, Status::Idle);
}
