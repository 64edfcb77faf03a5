// The host's UI report: screens shown and closed as canvas groups under a screen canvas appear and
// go, and the bookmarks played (those under the replay flag marked), each a line in the frame it happened.

#include "app/ui_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/logic/save_service.h"
#include "testkit/game/front_end_scene.h"

TEST(UIReport, ReportsScreensAsTheyShowAndCloseAndEveryBookmarkPlayed) {
    frontendtest::FrontEndScene s;
    s.world().Spawn<GameLogic::SaveService>("Save Service");
    auto* panel = s.ui.Box("PausePanel", 0, 0, 100, 100)->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->SetAlpha(0.0f);
    engine::GameObject* dialogue = s.ui.Box("QuitDialogue", 0, 0, 100, 100)->gameObject();
    dialogue->AddComponent<engine::CanvasGroup>();
    dialogue->SetActive(false);
    // A group below a group is part of its screen, not a screen of its own.
    s.ui.Box("Inner", 0, 0, 10, 10, panel->gameObject())->gameObject()->AddComponent<engine::CanvasGroup>();
    GameLogic::Bookmark* show = s.Bookmark("ShowPause");

    std::vector<std::string> lines;
    app::UIReport report([&](const std::string& line) { lines.push_back(line); });
    auto frame = [&] {
        s.world().Step();
        report.AfterFrame();
    };
    frame();
    EXPECT_TRUE(lines.empty()) << "nothing is shown yet";

    s.sequencer->PlayFromBookmark(show);
    panel->SetAlpha(0.5f);
    frame();
    dialogue->SetActive(true);
    frame();
    dialogue->SetActive(false);
    panel->SetAlpha(0.0f);
    frame();
    frame();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "frame    1  bookmark: ShowPause", "frame    1  screen: PausePanel",
                         "frame    2  screen: QuitDialogue", "frame    3  screen closed: PausePanel",
                         "frame    3  screen closed: QuitDialogue"}));
}

TEST(UIReport, MarksTheBookmarksPlayedUnderTheReplayFlagAndKeepsTheOrderOfPlay) {
    frontendtest::FrontEndScene s;
    auto* save = s.world().Spawn<GameLogic::SaveService>("Save Service");
    GameLogic::Bookmark* jump = s.Bookmark("Jump");
    GameLogic::Bookmark* live = s.Bookmark("Live");
    GameLogic::Bookmark* resumed = s.Bookmark("Resumed");
    GameLogic::Bookmark* after = s.Bookmark("After");

    std::vector<std::string> lines;
    app::UIReport report([&](const std::string& line) { lines.push_back(line); });
    auto frame = [&] {
        s.world().Step();
        report.AfterFrame();
    };
    frame();
    {
        // A screen jumping to its end state.
        const FastForwardScope replay;
        s.sequencer->PlayFromBookmark(jump);
    }
    s.sequencer->PlayFromBookmark(live);
    {
        // A resumed history: the recorded node starts under the flag, then is published for the recorder.
        const FastForwardScope replay;
        s.sequencer->PlayNodeIsolated(resumed);
        save->PublishNode(resumed);
    }
    s.sequencer->PlayFromBookmark(after);
    frame();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "frame    1  bookmark (replay): Jump", "frame    1  bookmark: Live",
                         "frame    1  bookmark (replay): Resumed", "frame    1  bookmark: After"}));
    for (const GameLogic::SaveService::Publication& p : save->publications())
        EXPECT_NE(p.id, jump->Id()) << "a replayed start is not published";
}
