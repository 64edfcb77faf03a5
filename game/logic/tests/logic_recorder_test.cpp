/*
 * Checks how trigger firings become reached checkpoints, recorded histories and finally commits.
 * Every test lays out triggers and a checkpoint graph first and then calls Begin, because the
 * recorder builds its sets of critical triggers and nodes from that graph at start. A critical
 * firing enters the scratch histories at once; a later world step moves them to the safe histories
 * when no critical node is running. The tests that set the global GameStart::FASTFORWARD put it
 * back to false right after the call.
 */
#include "game/logic/logic_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/progress/player_progress_service.h"
#include "game/logic/game_start_node.h"
#include "game/logic/play_bookmark.h"
#include "testkit/game/resume_scene.h"

namespace {

using resumetest::Action;
using resumetest::ResumeScene;
using Strings = std::vector<std::string>;

// The action is part of the text, so "trg-A On" and "trg-A Off" compare as different entries.
// Whatever is not On is written as Off.
Strings Ids(const std::vector<GameLogic::TriggerRecording>& history) {
    Strings out;
    for (const auto& r : history) out.push_back(r.id + (r.action == Action::On ? " On" : " Off"));
    return out;
}
Strings Ids(const std::vector<GameLogic::NodeRecording>& history) {
    Strings out;
    for (const auto& r : history) out.push_back(r.id);
    return out;
}
// Keeps the recorder's own order, so comparisons check the order in which critical nodes were
// gathered as well as which they are.
Strings CriticalNodeIds(GameLogic::LogicRecorder& recorder) {
    Strings out;
    for (const auto& node : recorder.criticalNodes()) out.push_back(node->Id());
    return out;
}

// Both trigger nodes lie above one checkpoint. With secondFirst false the firings are T1, T1, T2,
// otherwise T2, T2, T1, and only the third one may complete the set.
TEST(LogicRecorder, ACheckpointIsReachedOnceEveryTriggerAboveItHasFiredInEitherOrder) {
    for (const bool secondFirst : {false, true}) {
        ResumeScene s;
        GameLogic::Trigger* t1 = s.AddTrigger("T1");
        GameLogic::Trigger* t2 = s.AddTrigger("T2");
        s.AddTriggerNode(t1);
        s.AddTriggerNode(t2, Action::Off);  // any firing counts, on or off
        s.AddCheckpoint("cp");
        s.Begin();
        ASSERT_EQ(s.recorder().checkpoints().size(), 1u);

        ResumeScene::Fire(secondFirst ? t2 : t1);
        ResumeScene::Fire(secondFirst ? t2 : t1);  // the same trigger twice is still one of two
        EXPECT_FALSE(s.recorder().checkpoints()[0].hasBeenReached);
        ResumeScene::Fire(secondFirst ? t1 : t2);
        EXPECT_TRUE(s.recorder().checkpoints()[0].hasBeenReached);
        EXPECT_EQ(s.recorder().scratchLastCheckpoint(), "cp");
        // Three firings happened but the count rose by one, since it follows checkpoints reached
        // and not triggers published.
        EXPECT_EQ(s.recorder().checkpointIncrement(), 1);
    }
}

// The chain reads A, cp-1, B, restore-only, C, cp-2. Walking up from cp-2 collects C, passes
// restore-only, collects B and stops at cp-1, so A is not among its triggers.
TEST(LogicRecorder, TheWalkUpPassesCheckpointsNotUsedForResumeAndStopsAtThePreviousOne) {
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    GameLogic::Trigger* b = s.AddTrigger("B");
    GameLogic::Trigger* c = s.AddTrigger("C");
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp-1");
    s.AddTriggerNode(b);
    s.AddCheckpoint("restore-only", false);
    s.AddTriggerNode(c);
    s.AddCheckpoint("cp-2");
    s.Begin();
    const auto& checkpoints = s.recorder().checkpoints();
    // Three checkpoint nodes were added, but the one made with false is not listed, so cp-2 sits
    // at index 1.
    ASSERT_EQ(checkpoints.size(), 2u);
    EXPECT_EQ(checkpoints[1].checkpointNode->Id(), "cp-2");
    ASSERT_EQ(checkpoints[1].triggerIds.size(), 2u);
    // The ids are in walking order, nearest to the checkpoint first.
    EXPECT_EQ(checkpoints[1].triggerIds[0].first, "trg-C");
    EXPECT_EQ(checkpoints[1].triggerIds[1].first, "trg-B");
}

TEST(LogicRecorder, TheStartOrderHoldsWhenTheSaveServiceComesFirstInTheFile) {
    // The save service is made before everything it reads (the fixture spawns it first), and the trigger
    // node names its trigger the older way: the execution order still has the sockets, the graphs and the
    // trigger node start before the recorder builds its sets.
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    GameLogic::TriggerNode* node = s.AddTriggerNode(nullptr);
    // The node is given the object that carries the trigger instead of the trigger itself. Its
    // start step must turn that into a trigger reference before the recorder reads it.
    node->targetObject = a->gameObject();
    s.AddCheckpoint("cp");
    s.Begin();
    EXPECT_EQ(node->trigger.Get(), a);
    ASSERT_EQ(s.recorder().checkpoints().size(), 1u);
    // These nodes are reached only through the trigger, so the list would be empty had the
    // recorder run before the trigger node's start.
    EXPECT_EQ(CriticalNodeIds(s.recorder()), (Strings{"node-A", "node-A-probe"}));
}

TEST(LogicRecorder, TriggerNodesWithoutATriggerAreLoggedAndLeftOut) {
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    s.AddTriggerNode(a);
    s.AddTriggerNode(nullptr);
    s.AddCheckpoint("cp");  // its walk ends at the empty trigger node: no trigger id, no checkpoint
    // Both messages are logged during Begin, so they have to be announced before it.
    s.world.log().ExpectError("Checkpoint has a trigger node with a null trigger");
    s.world.log().ExpectError(
        "Checkpoint sequencer (Checkpoints) contains a trigger node with a null trigger.");
    s.Begin();
    EXPECT_TRUE(s.recorder().checkpoints().empty());
    // A stays critical although no checkpoint could be made from the chain: gathering triggers
    // goes over the trigger nodes and does not depend on the walk up from a checkpoint.
    EXPECT_EQ(s.recorder().criticalTriggers().size(), 1u);
}

TEST(LogicRecorder, ALoopInTheCheckpointGraphEndsTheWalkUp) {
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    GameLogic::TriggerNode* first = s.AddTriggerNode(a);
    GameLogic::CheckpointNode* cp = s.AddCheckpoint("cp");
    // Walking up from cp now gives the trigger node and then cp again. The walk must stop there,
    // keep the checkpoint, and count the trigger once.
    logictest::Connect(cp, first);  // above the trigger node lies the checkpoint again
    s.world.log().ExpectError("The checkpoint graph loops above this checkpoint node");
    s.Begin();
    ASSERT_EQ(s.recorder().checkpoints().size(), 1u);
    EXPECT_EQ(s.recorder().checkpoints()[0].triggerIds.size(), 1u);
}

// Covers two ways for a node to become critical: through the bookmark a trigger plays, and by
// lying in the chain of an entry node such as GameStartNode.
TEST(LogicRecorder, CriticalNodesFollowTheTriggersBookmarksAndEveryEntryNodesChain) {
    ResumeScene s;
    // T1 plays A, whose chain plays bookmark B through a PlayBookmark; B plays A again (a loop).
    GameLogic::Trigger* t1 = s.AddTrigger("A");
    auto* play = s.Add<GameLogic::PlayBookmark>("PlayB");
    logictest::Connect(s.graph->GetNode("A"), play);
    auto* b = s.BookmarkWithProbe("B");
    play->bookmark = b;
    auto* back = s.Add<GameLogic::PlayBookmark>("PlayA");
    logictest::Connect(s.graph->GetNode("B"), back);
    // Closes the circle A, PlayB, B, PlayA, A, so the gathering has to remember which bookmarks it
    // has already visited.
    back->bookmark = t1->OnAction;
    // A trigger node naming T1 again with its off action adds nothing.
    s.AddTriggerNode(t1);
    s.AddTriggerNode(t1, Action::Off);
    s.AddCheckpoint("cp");
    // Below a game-start node every node counts, a PlayBookmark included, its target not followed.
    auto* start = s.Add<GameLogic::GameStartNode>("Start");
    auto* startPlay = s.Add<GameLogic::PlayBookmark>("StartPlay");
    logictest::Connect(start, startPlay);
    auto* other = s.BookmarkWithProbe("Other");
    startPlay->bookmark = other;
    s.Begin();

    // PlayB and PlayA are missing because below a trigger's bookmark a PlayBookmark is followed,
    // not counted. StartPlay is counted but not followed, so nothing of Other appears.
    EXPECT_EQ(CriticalNodeIds(s.recorder()),
              (Strings{"node-A", "node-A-probe", "node-B", "node-B-probe", "node-Start", "node-StartPlay"}));
    EXPECT_EQ(s.recorder().criticalTriggers().size(), 1u);
}

TEST(LogicRecorder, OnlyCriticalFiringsAndStartsEnterTheHistories) {
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    // Loose gets no trigger node in the checkpoint graph, which is what keeps both its firing and
    // the nodes it starts out of the histories.
    GameLogic::Trigger* loose = s.AddTrigger("Loose");
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp");
    s.Begin();
    ResumeScene::Fire(loose);
    EXPECT_TRUE(s.recorder().scratchTriggerHistory().empty());
    EXPECT_TRUE(s.recorder().scratchNodeHistory().empty());
    ResumeScene::Fire(a);
    // No world step lies between the firing and these checks, so the trigger and both node starts
    // are recorded within the firing itself.
    EXPECT_EQ(Ids(s.recorder().scratchTriggerHistory()), (Strings{"trg-A On"}));
    EXPECT_EQ(Ids(s.recorder().scratchNodeHistory()), (Strings{"node-A", "node-A-probe"}));
}

TEST(LogicRecorder, ACommitMovesTheScratchHistoriesOnceTheLogicRestsAndCountsTheCheckpoint) {
    ResumeScene s;
    auto* progress = s.world.Spawn<PlayerProgressService>("Progress");
    GameLogic::Trigger* a = s.AddTrigger("A", 3);  // its probe runs for three frames
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp");
    s.Begin();
    ResumeScene::Fire(a);
    // The checkpoint is reached at once but only waits here. The commit needs a world step on
    // which no critical node is running.
    EXPECT_TRUE(s.recorder().pendingToFlushCheckpoint());
    s.world.Step();
    EXPECT_TRUE(s.recorder().safeTriggerHistory().empty()) << "a critical node still runs";
    EXPECT_EQ(progress->currentCheckpoint, 1);
    s.world.Step(3);
    EXPECT_EQ(Ids(s.recorder().safeTriggerHistory()), (Strings{"trg-A On"}));
    EXPECT_EQ(Ids(s.recorder().safeNodeHistory()), (Strings{"node-A", "node-A-probe"}));
    // The entries are moved, not copied, so the next checkpoint starts with an empty scratch
    // history.
    EXPECT_TRUE(s.recorder().scratchTriggerHistory().empty());
    EXPECT_EQ(s.recorder().safeLastCheckpoint(), "cp");
    EXPECT_FALSE(s.recorder().pendingToFlushCheckpoint());
    EXPECT_EQ(progress->currentCheckpoint, 2);
}

TEST(LogicRecorder, ACriticalNodeThatNeverRanDoesNotHoldTheCommitButARunningOneDoes) {
    {
        // The chain is Never, cp-never, A, cp-a. Never is not fired, so its critical nodes stay
        // Idle, and cp-a depends only on A because its walk up stops at cp-never.
        ResumeScene s;
        GameLogic::Trigger* a = s.AddTrigger("A");
        GameLogic::Trigger* never = s.AddTrigger("Never");  // its nodes are critical and stay Idle
        s.AddTriggerNode(never);
        s.AddCheckpoint("cp-never");
        s.AddTriggerNode(a);
        s.AddCheckpoint("cp-a");
        auto* endless =
            s.BookmarkWithProbe("Endless", -1);  // a node that never ends keeps the sequencer playing
        s.Begin();
        // Endless is not played by any trigger in the graph, so it is not critical. It shows that
        // a commit waits for critical nodes to rest, not for the whole sequencer.
        s.service->PlayFromBookmark(endless);
        ResumeScene::Fire(a);
        s.world.Step();
        EXPECT_EQ(s.recorder().safeLastCheckpoint(), "cp-a");
        (void)never;
    }

    // A critical node that keeps running holds every later commit.
    ResumeScene t;
    GameLogic::Trigger* b = t.AddTrigger("B", -1);
    t.AddTriggerNode(b);
    t.AddCheckpoint("cp-b");
    t.Begin();
    ResumeScene::Fire(b);
    t.world.Step(5);
    EXPECT_EQ(t.recorder().safeLastCheckpoint(), "");
    // The node never finishes by itself, so five steps bring no commit. Stopping the service ends
    // the run, and the next step commits the checkpoint that was waiting.
    t.service->Stop();  // back to Idle: at rest
    t.world.Step();
    EXPECT_EQ(t.recorder().safeLastCheckpoint(), "cp-b");
}

TEST(LogicRecorder, OneFiringReachingTwoCheckpointsCommitsThemOnTwoFrames) {
    ResumeScene s;
    auto* progress = s.world.Spawn<PlayerProgressService>("Progress");
    GameLogic::Trigger* a = s.AddTrigger("A");
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp-1");
    // A second chain naming the same trigger.
    s.chainEnd = nullptr;
    s.AddToCheckpoints<GameLogic::TriggerNode>("tn-again")->trigger = a;
    s.AddCheckpoint("cp-2");
    s.Begin();
    ResumeScene::Fire(a);
    EXPECT_EQ(s.recorder().scratchLastCheckpoint(), "cp-2");
    s.world.Step();
    // The progress value starts at 1 and both reached checkpoints are added in the first commit: 1
    // + 2 = 3. The second commit only marks its checkpoint as saved and adds nothing, so the value
    // is still 3 a frame later.
    EXPECT_EQ(progress->currentCheckpoint, 3);
    EXPECT_EQ(s.recorder().safeLastCheckpoint(), "cp-2");
    EXPECT_FALSE(s.recorder().checkpoints()[1].hasBeenSaved);
    s.world.Step();
    EXPECT_TRUE(s.recorder().checkpoints()[1].hasBeenSaved);
    EXPECT_EQ(progress->currentCheckpoint, 3);
}

TEST(LogicRecorder, AFiringWhileACheckpointWaitsIsLoggedAndRecordedButNotUnderFastForward) {
    ResumeScene s;
    // A's probe never ends, so the checkpoint stays waiting for the whole test and B's firing is
    // sure to fall into that time.
    GameLogic::Trigger* a = s.AddTrigger("A", -1);
    GameLogic::Trigger* b = s.AddTrigger("B");
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp");
    s.AddTriggerNode(b);
    s.Begin();
    ResumeScene::Fire(a);
    s.world.log().ExpectError(
        "Trying to publish a trigger when pending to save previous checkpoint to disk!");
    ResumeScene::Fire(b);
    EXPECT_EQ(Ids(s.recorder().scratchTriggerHistory()), (Strings{"trg-A On", "trg-B On"}));

    // Empties the log, so that the zero counted below speaks only of the publication made under
    // fast forward.
    s.world.log().Clear();
    GameStart::FASTFORWARD = true;
    s.recorder().PublishTrigger("trg-B", Action::Off);
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(s.recorder().checkpointIncrement(), 1);
}

TEST(LogicRecorder, PublicationsUnderFastForwardDoNotRaiseTheCount) {
    ResumeScene s;
    GameLogic::Trigger* a = s.AddTrigger("A");
    s.AddTriggerNode(a);
    s.AddCheckpoint("cp");
    s.Begin();
    GameStart::FASTFORWARD = true;
    s.recorder().PublishTrigger("trg-A", Action::On);
    GameStart::FASTFORWARD = false;
    EXPECT_TRUE(s.recorder().checkpoints()[0].hasBeenReached);
    // The checkpoint is marked as reached all the same; only the count that is later added to the
    // player's progress stays at zero.
    EXPECT_EQ(s.recorder().checkpointIncrement(), 0);
}

TEST(LogicRecorder, TheIntegrityCheckNamesTheFirstTriggerThatIsNotCritical) {
    ResumeScene s;
    s.AddTriggerNode(s.AddTrigger("A"));
    s.AddCheckpoint("cp");
    s.Begin();
    const Strings good{"trg-A"};
    EXPECT_TRUE(s.recorder().CheckTriggersData(good));
    const Strings bad{"trg-A", "trg-gone"};
    s.world.log().ExpectError("Critical trigger doesn't exist in scene but it was saved before: trg-gone");
    // The first id passes and the second is not critical in this scene, so the check fails and
    // names that one.
    EXPECT_FALSE(s.recorder().CheckTriggersData(bad));
}

TEST(LogicRecorder, WithoutACheckpointGraphNothingIsRecordedSavedOrLoaded) {
    ResumeScene s;
    // Must be cleared before Begin, since the recorder decides at start whether there is a graph
    // to work from.
    s.save->checkpointSequencer = nullptr;
    GameLogic::Trigger* a = s.AddTrigger("A");
    s.Begin();
    EXPECT_FALSE(s.recorder().isEnabled());
    ResumeScene::Fire(a);
    EXPECT_TRUE(s.recorder().scratchTriggerHistory().empty());
    ResumeScene::WriteResume("{\"BundleVersion\": \"1.0.0\",}");
    s.save->Load();
    s.save->Save();
    // The text written by hand comes back unchanged, so Save left the stored resume data alone
    // while the recorder was disabled.
    EXPECT_EQ(ResumeScene::ReadResume(), "{\"BundleVersion\": \"1.0.0\",}");
}

}  // namespace
