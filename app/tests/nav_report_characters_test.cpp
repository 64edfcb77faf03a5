// The host's report of walking characters: a line when one sets off, with its destination and the
// faces ahead; one for every frame it moves; one when it arrives or stops short because a link broke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/nav_report.h"
#include "game/characters/ai_walker_character.h"
#include "testkit/game/walking_scene.h"

namespace {

// Sets a walker on a row of three linked faces and gathers what the nav report writes about it. A
// test gives the walker an order, calls Step to run world frames with the report after each, and
// then reads the lines. The report's callback writes to lines through this, so lines is declared
// ahead of the report.
struct ReportedWalk {
    walktest::WalkScene scene;
    std::vector<std::string> lines;
    // Drops the first 12 characters, so the tests compare text from the walker's name on. A
    // shorter line would make substr throw.
    app::NavReport report{[this](const std::string& line) { lines.push_back(line.substr(12)); }};
    SubtractedCharacterLocomotion* locomotion = nullptr;
    AIWalkerCharacter* walker = nullptr;
    std::vector<NavFace*> row;

    ReportedWalk() {
        locomotion = scene.MakeWalker("Walker", {0, 0, 0}, true);
        walker = locomotion->gameObject()->AddComponent<AIWalkerCharacter>();
        walker->baseCharLocomotion = locomotion;
        walker->useNavInput = false;
        scene.world.Spawn<AStarPathfinder>("Path Finder");
        row = scene.Row(3);
        scene.Relink();
        // One frame runs and its lines are thrown away, so a test sees only what its own orders
        // cause.
        Step();
        lines.clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The world moves first, so the report describes the frame just finished.
            scene.world.Step();
            report.AfterFrame();
        }
    }
    /// The lines that begin with `start`.
    std::vector<std::string> Starting(const std::string& start) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST(NavReportCharacters, AWalkSetsOffReportsEachFrameItMovesAndArrives) {
    ReportedWalk s;
    const std::string a = s.report.FaceName(s.row[0]);
    const std::string b = s.report.FaceName(s.row[1]);
    const std::string c = s.report.FaceName(s.row[2]);
    s.walker->NavigateTo(s.row[2]);
    int moving = 0;
    for (int frame = 0; frame < 120; ++frame) {
        s.Step();
        moving += s.locomotion->isMoving() ? 1 : 0;
    }
    ASSERT_FALSE(s.lines.empty());
    // The path names the face stood on as well, but the count takes only those ahead: three names,
    // 2 faces.
    EXPECT_EQ(s.lines.front(), "Walker sets off for " + c + ": " + a + " > " + b + " > " + c + " (2 faces)");
    const std::vector<std::string> at = s.Starting("Walker at (");
    // Ties the number of position lines to the frames in which the locomotion itself said it was
    // moving.
    EXPECT_EQ(static_cast<int>(at.size()), moving);
    EXPECT_NE(at.front().find(" on " + a + ", step " + a + " > " + b + " at 0."), std::string::npos)
        << at.front();
    EXPECT_EQ(s.lines.back(), "Walker arrived at " + c);
    EXPECT_EQ(s.Starting("Walker sets off").size(), 1u);
}

TEST(NavReportCharacters, ALinkBrokenUnderTheFirstHalfOfAStepStopsTheWalkerShort) {
    ReportedWalk s;
    s.walker->NavigateTo(s.row[2]);
    // A single frame leaves the walker early in its step from the first face to the second, so it
    // ends on the first when the link goes.
    s.Step();
    // Moves the middle face out of the row; Relink then rebuilds the links without it between its
    // neighbours.
    walktest::WalkScene::Move(s.row[1], {1, 0, 5});
    s.scene.Relink();
    s.Step(3);
    EXPECT_EQ(s.lines.back(), "Walker stopped on " + s.report.FaceName(s.row[0]) + " short of " +
                                  s.report.FaceName(s.row[2]));
    EXPECT_EQ(s.Starting("Walker arrived").size(), 0u);
}

TEST(NavReportCharacters, ATeleportIsOneLineAndAWalkerThatCannotGoSaysNothing) {
    ReportedWalk s;
    s.walker->TeleportToNav(s.row[2], nullptr);
    s.Step();
    EXPECT_EQ(s.lines, std::vector<std::string>{"Walker placed on " + s.report.FaceName(s.row[2])});
    s.lines.clear();
    // The walker now stands on the third face, and the first is taken away from the row before it
    // is named as the destination.
    walktest::WalkScene::Move(s.row[0], {0, 0, 9});
    s.scene.Relink();
    s.walker->NavigateTo(s.row[0]);  // unreachable now
    s.Step(3);
    EXPECT_TRUE(s.lines.empty());
}

TEST(NavReportCharacters, AWalkerTeleportedMidWalkIsPlacedNotStoppedShort) {
    ReportedWalk s;
    s.walker->NavigateTo(s.row[1]);
    s.Step(5);
    // Clears the lines of the walk under way, so the one expected line also proves that the
    // abandoned walk reports no stop.
    s.lines.clear();
    s.walker->TeleportToNav(s.row[2], nullptr);
    s.Step();
    EXPECT_EQ(s.lines, std::vector<std::string>{"Walker placed on " + s.report.FaceName(s.row[2])});
}
