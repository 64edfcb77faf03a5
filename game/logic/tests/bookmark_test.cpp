// Bookmarks' reachable lists and their finished test, the play-bookmark node, the game-start node, the
// post-title markers and the bookmark runner.

#include "game/logic/bookmark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark_runner.h"
#include "game/logic/game_start_node.h"
#include "game/logic/play_bookmark.h"
#include "game/logic/post_title_in_fast_forward_node.h"
#include "game/logic/post_title_node.h"
#include "testkit/game/logic_scene.h"

using GameLogic::Bookmark;
using GameLogic::PlayBookmark;
using logictest::Connect;
using logictest::ProbeNode;
using Status = GameLogic::TaskNode::Status;
using Names = std::vector<std::string>;

namespace {

// Builds small node graphs and checks what a bookmark lists below itself, how it decides from that
// list whether it has finished, and how other nodes and the runner start it. Most tests connect
// nodes first and then run Init. Plays go through the scene's service, and the world is stepped
// where a node needs frames to finish or to start itself. Probe nodes count their begins and leave
// entries in the scene's log, which shows what was really played. GameStart::FASTFORWARD outlives
// a scene and has to be lowered again.
Names Listed(const Bookmark* bookmark) {
    Names out;
    for (const auto& node : bookmark->childNodes()) out.push_back(node->name);
    return out;
}

}  // namespace

TEST(Bookmark, ListsWhatLiesBelowItOncePerPathAndEndsLoops) {
    logictest::LogicScene s;
    // Two branches that meet: A -> C and B -> C.
    Bookmark* diamond = s.Add<Bookmark>("Diamond");
    ProbeNode* a = s.Probe("A");
    ProbeNode* b = s.Probe("B");
    ProbeNode* c = s.Probe("C");
    Connect(diamond, a);
    Connect(diamond, b);
    Connect(a, c);
    Connect(b, c);
    // A branch that comes back to its own bookmark, and a loop that misses it.
    Bookmark* back = s.Add<Bookmark>("Back");
    ProbeNode* x = s.Probe("X");
    ProbeNode* y = s.Probe("Y");
    Connect(back, x);
    Connect(x, y);
    Connect(y, back);
    Bookmark* ring = s.Add<Bookmark>("Ring");
    ProbeNode* p = s.Probe("P");
    ProbeNode* q = s.Probe("Q");
    Connect(ring, p);
    Connect(p, q);
    Connect(q, p);
    s.Init();
    // The walk goes depth first and follows A down to C before it turns to B. C is listed again
    // under B, since a node is repeated for each path that reaches it.
    EXPECT_EQ(Listed(diamond), (Names{"A", "C", "B", "C"}));
    // Y leads back to the bookmark, which ends the walk there and is not listed itself.
    EXPECT_EQ(Listed(back), (Names{"X", "Y"}));
    // Q leads back to P, which is already on the current path, so the walk stops instead of going
    // round for ever.
    EXPECT_EQ(Listed(ring), (Names{"P", "Q"}));
}

TEST(Bookmark, TenDiamondsInARowAreListedPerPathAndAnsweredQuickly) {
    logictest::LogicScene s;
    Bookmark* top = s.Add<Bookmark>("Top");
    GameLogic::Node* join = top;
    // Each diamond hangs from the meeting node of the one above. It adds four entries of its own
    // (left, meet, right, meet) and lists everything below the meeting node twice. That gives 4
    // entries for one diamond, 12 for two, 28 for three, and 4 * (2^10 - 1) = 4092 for ten.
    for (int i = 0; i < 10; ++i) {
        ProbeNode* left = s.Probe("L" + std::to_string(i));
        ProbeNode* right = s.Probe("R" + std::to_string(i));
        ProbeNode* meet = s.Probe("M" + std::to_string(i));
        Connect(join, left);
        Connect(join, right);
        Connect(left, meet);
        Connect(right, meet);
        join = meet;
    }
    s.Init();
    // Paths of the diamonds below diamond k: 2 * (2 + entries below); the list is 2^11 - 2 entries long.
    EXPECT_EQ(top->childNodes().size(), 4092u);
    EXPECT_FALSE(top->HasFinishedPlaying());
    // The thirty probes all finish inside this one call, so the answer below changes without a
    // frame being stepped.
    s.service->PlayFromBookmark(top);
    EXPECT_TRUE(top->HasFinishedPlaying());
}

TEST(Bookmark, HasFinishedPlayingReadsTheStatusesInListOrder) {
    // The first decisive status in the list settles the answer: Stop gives true, Running or Idle
    // gives false, and Finish and Error are passed over. With Finish, Stop, Running the walk ends
    // at Stop with true; with the last two swapped it ends at Running with false. A list that runs
    // out counts as finished.
    const struct {
        const char* label;
        std::vector<Status> statuses;
        bool finished;
    } cases[] = {
        {"a stop before a running node", {Status::Finish, Status::Stop, Status::Running}, true},
        {"a running node before a stop", {Status::Finish, Status::Running, Status::Stop}, false},
        {"all finished or failed", {Status::Finish, Status::Error}, true},
        {"one never ran", {Status::Finish, Status::Idle}, false},
        {"nothing below", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        logictest::LogicScene s;
        Bookmark* bookmark = s.Add<Bookmark>("Bookmark");
        GameLogic::Node* last = bookmark;
        std::vector<ProbeNode*> chain;
        // The probes hang one below the other, so the bookmark lists them in the order of the
        // statuses in the case.
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            chain.push_back(s.Probe("N" + std::to_string(i)));
            Connect(last, chain.back());
            last = chain.back();
        }
        s.Init();
        // Written straight into the nodes after Init and with no play, so the answer depends on
        // these values alone.
        for (std::size_t i = 0; i < chain.size(); ++i) chain[i]->status = c.statuses[i];
        EXPECT_EQ(bookmark->HasFinishedPlaying(), c.finished);
    }
}

TEST(Bookmark, StartNamesAnUnnamedBookmarkAndLogsAFarEndThatIsNoTaskNode) {
    logictest::LogicScene s;
    Bookmark* bookmark = s.Add<Bookmark>("Entry");
    bookmark->name.clear();
    // A plain Node is not a TaskNode: the link to it is logged once at Info level and left out of
    // the list, and Work behind the next link is still found.
    Connect(bookmark, s.Add<GameLogic::Node>("Plain"));
    Connect(bookmark, s.Probe("Work"));
    s.Init();
    EXPECT_EQ(bookmark->name, "Bookmark");
    EXPECT_EQ(bookmark->info(), "Bookmark");
    EXPECT_EQ(Listed(bookmark), Names{"Work"});
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Info, "Found null socket 2 GameLogic.Socket"), 1);
}

TEST(Bookmark, NodeLabelsAndIcons) {
    logictest::LogicScene s;
    Bookmark* lights = s.Add<Bookmark>("Lights");
    auto* play = s.Add<PlayBookmark>("Play");
    const struct {
        const GameLogic::Node* node;
        std::string info;
        std::string icon;
    } cases[] = {
        {lights, "Lights", "\uF02E"},
        {play, "Play Bookmark", "\uF01D"},
        {s.Add<GameLogic::GameStartNode>("Start"), "Game Start", "\uF152"},
        {s.Add<GameLogic::PostTitleNode>("After"), "Post Title", "\uF00C"},
        {s.Add<GameLogic::PostTitleInFastForwardNode>("Skip"), "Post Title in Fast Forward", "\uF00C"},
    };
    // Runs before play gets its bookmark, because the row for play expects the label of a node
    // that has none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(c.node->info(), c.info);
        EXPECT_EQ(c.node->icon(), c.icon);
    }
    play->bookmark = lights;
    // Once a bookmark is set, the label is made of the graph's name, a dot and the bookmark's
    // name.
    EXPECT_EQ(play->info(), "Main.Lights");
    lights->name.clear();
    EXPECT_EQ(lights->info(), "Bookmark");  // the class name stands in for an empty name
}

TEST(PlayBookmark, WaitsForItsBookmarkOnlyWhenAskedAndFailsWithoutOne) {
    logictest::LogicScene s;
    Bookmark* target = s.BookmarkWithProbe("Target", 3);
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "wait" : "no wait");
        auto* play = s.Add<PlayBookmark>(wait ? "Play and wait" : "Play");
        play->bookmark = target;
        play->wait = wait;
        s.service->PlayFromNode(play);
        EXPECT_EQ(play->status, wait ? Status::Running : Status::Finish);
        int frames = 0;
        // The limit of 10 frames makes a node that never finishes fail the count below instead of
        // hanging the test.
        while (play->status == Status::Running && frames < 10) {
            s.world.Step();
            ++frames;
        }
        EXPECT_EQ(frames, wait ? 3 : 0);  // the frame the bookmark's node finishes
        // The play that did not wait leaves the target's three-frame probe running; four frames
        // let it end.
        s.world.Step(4);
    }
    auto* none = s.Add<PlayBookmark>("None");
    s.service->PlayFromNode(none);
    EXPECT_EQ(none->status, Status::Error);
}

TEST(PlayBookmark, ABookmarkOfAnInactiveGraphFinishesWithoutPlaying) {
    logictest::LogicScene s;
    Bookmark* target = s.BookmarkWithProbe("Target", -1);
    // Spawned in the world and not added to the graph, so that switching the graph's object off
    // below does not switch this node off too.
    auto* play = s.world.Spawn<PlayBookmark>("Play");
    play->bookmark = target;
    s.graph->gameObject()->SetActive(false);
    s.service->PlayFromNode(play);
    EXPECT_EQ(play->status, Status::Finish);
    // Finish here does not mean that the bookmark ran: its probe left no entry.
    EXPECT_TRUE(s.log.entries.empty());
}

TEST(PlayBookmark, UnderFastForwardItNeverWaits) {
    logictest::LogicScene s;
    Bookmark* target = s.BookmarkWithProbe("Target", -1);
    auto* play = s.Add<PlayBookmark>("Play");
    play->bookmark = target;
    GameStart::FASTFORWARD = true;
    s.service->PlayFromNode(play);
    // Lowered right after the play, since the whole effect is expected inside that call. The log
    // entry checked below shows that the target was still played, only not waited for.
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(play->status, Status::Finish);
    EXPECT_EQ(s.log.entries, Names{"Target"});
}

TEST(GameStartNode, PlaysItselfOnItsFirstFrameOutsideFastForwardAndNeverAgain) {
    // fastForwardFrames is how long the replay lasts before normal play begins, and
    // playedInFastForward tells whether the start node was itself played during it. Each
    // combination must begin the child exactly once.
    const struct {
        const char* label;
        int fastForwardFrames;
        bool playedInFastForward;
        int begins;
    } cases[] = {
        {"plain start", 0, false, 1},
        {"replayed from the first frame", 3, false, 1},
        {"itself fast-forwarded", 3, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        logictest::LogicScene s;
        auto* start = s.Add<GameLogic::GameStartNode>("Start");
        ProbeNode* child = s.Probe("Child");
        Connect(start, child);
        s.Init();
        GameStart::FASTFORWARD = c.fastForwardFrames > 0;
        s.world.Step(c.fastForwardFrames);
        // Frames stepped under fast-forward are not counted, so the node's first frame is still to
        // come.
        EXPECT_EQ(start->frameCount(), 0);
        if (c.playedInFastForward) s.service->PlayFromNode(start);
        GameStart::FASTFORWARD = false;
        // Without a replay, Init alone must not have started anything.
        if (c.fastForwardFrames == 0) {
            EXPECT_EQ(child->begins, 0);
        }
        s.world.Step(4);
        EXPECT_EQ(child->begins, c.begins);
        // Four frames were stepped but the counter shows 2, or 3 when the node was already played
        // during the replay, so it does not simply follow the frames. A change in when the node
        // counts will show up here first.
        EXPECT_EQ(start->frameCount(), c.playedInFastForward ? 3 : 2);
        // The conditions stay unmet afterwards, which bars a second start.
        EXPECT_FALSE(start->AreConditionsMet());
    }
}

TEST(BookmarkRunner, PlaysItsBookmark) {
    logictest::LogicScene s;
    auto* runner = s.world.Spawn<GameLogic::BookmarkRunner>("Button");
    runner->RunBookmark();  // no bookmark: nothing
    runner->bookmark = s.BookmarkWithProbe("Open");
    runner->RunBookmark();
    // A single entry, left by the second run.
    EXPECT_EQ(s.log.entries, Names{"Open"});
}
