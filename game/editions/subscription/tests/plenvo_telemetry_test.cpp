/*
 * Checks which telemetry and attribution events follow from a completed level or a new game. Each
 * test builds a world with a level map, installs a recording SDK, calls the GameAnalytics entry
 * points and compares the whole recorded list, so order, repeats and unexpected extras all count.
 * The attribution events are read separately, because they must go out even when the service
 * accepts nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editions/analytics/game_analytics.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "game/editions/register_editions_types.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "platform/attribution/attribution_sdk.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/recording_plenvo_sdk.h"
#include "testkit/test_world.h"

namespace {

using Lines = std::vector<std::string>;

// A recorded line is the event name, a space and the record as JSON. The step number is passed as
// a double, so 1 is written as 1.0.
constexpr const char* kStep =
    R"(game.inGame.FTUEStepComplete {"stepNumber":1.0,"stepName":"PreludeCompleted","stepDesc":""})";
constexpr const char* kFtueComplete = "game.inGame.FTUEComplete {}";
constexpr const char* kGameComplete = "game.inGame.GameComplete {}";

// Checkpoint(3, "L3") expects number 3.0 and the name L3_Completed. The ".0" is added by hand
// because std::to_string on an int writes none.
std::string Checkpoint(int number, const std::string& level) {
    return R"(game.inGame.ProgressCheckpointComplete {"checkpointNumber":)" + std::to_string(number) +
           R"(.0,"checkpointName":")" + level +
           R"(_Completed","checkpointType":"LEVEL","checkpointDesc":""})";
}

/// Five main levels L1..L5 and the additional level X1 on the flow service's level map, and the
/// attribution object; the service layer records what reaches it.
struct Telemetry {
    // Declared first, so that the world exists before the constructor body makes assets and
    // objects, and is destroyed after the other members.
    testkit::TestWorld world;
    std::vector<SceneList*> levels;
    SceneList* extra = nullptr;
    LevelMap* map = nullptr;

    explicit Telemetry(int mainLevels = 5) {
        RegisterEditionsTypes();
        map = testkit::MakeAsset<LevelMap>("LevelMap");
        for (int i = 1; i <= mainLevels; ++i) {
            levels.push_back(testkit::MakeAsset<SceneList>("L" + std::to_string(i)));
            map->sceneLists.emplace_back(levels.back());
        }
        // Kept out of the main list. With five main levels its checkpoint number continues after
        // them, at 6.
        extra = testkit::MakeAsset<SceneList>("X1");
        map->SetAdditionalSceneLists({extra});
        world.Spawn<GameFlowService>("Flow")->levelMap = map;
        ZephloInAppEvents::CreateGameObject();
    }
    // Returns names only, so the tests do not check the parameters of attribution events.
    static Lines Attribution() {
        Lines names;
        for (const auto& event : platform::attribution::AttributionSdk::events()) names.push_back(event.name);
        return names;
    }
};

TEST(PlenvoTelemetry, LevelCompletionsSendTheirCheckpointsWithTheTutorialAndGameEnds) {
    Telemetry t;
    testkit::InstalledPlenvoSdk plenvo;
    GameAnalytics::LogLevelCompletedForPlenvo(t.levels[0]);
    EXPECT_EQ(plenvo.events(), (Lines{kStep, kFtueComplete, Checkpoint(1, "L1")}));
    EXPECT_EQ(Telemetry::Attribution(), Lines{"af_tutorial_completion"});

    // L3 sends just its checkpoint. L5, the last main level, sends the game's completion ahead of
    // its own checkpoint, and X1 sends checkpoint 6 without ending the game. None of these three
    // adds an attribution event.
    GameAnalytics::LogLevelCompletedForPlenvo(t.levels[2]);
    GameAnalytics::LogLevelCompletedForPlenvo(t.levels[4]);
    GameAnalytics::LogLevelCompletedForPlenvo(t.extra);
    GameAnalytics::LogLevelCompletedForPlenvo(t.levels[0]);  // a repeat sends again
    EXPECT_EQ(plenvo.events(),
              (Lines{kStep, kFtueComplete, Checkpoint(1, "L1"), Checkpoint(3, "L3"), kGameComplete,
                     Checkpoint(5, "L5"), Checkpoint(6, "X1"), kStep, kFtueComplete, Checkpoint(1, "L1")}));
    EXPECT_EQ(Telemetry::Attribution(), (Lines{"af_tutorial_completion", "af_tutorial_completion"}));
}

// With one main level, L1 is both first and last. The expected list has no GameComplete, so being
// the first level takes precedence.
TEST(PlenvoTelemetry, ASingleMainLevelTakesTheTutorialPathOnly) {
    Telemetry t(1);
    testkit::InstalledPlenvoSdk plenvo;
    GameAnalytics::LogLevelCompletedForPlenvo(t.levels[0]);
    EXPECT_EQ(plenvo.events(), (Lines{kStep, kFtueComplete, Checkpoint(1, "L1")}));
}

TEST(PlenvoTelemetry, NothingReachesTheServiceWhenItCannotBeSubmittedButTheAttributionEventStillGoes) {
    const struct {
        const char* name;
        bool handler;
        bool authenticated;
        // Each row switches off exactly one of the three conditions for submitting, which shows
        // that each of them blocks the events by itself.
        bool supported;
    } rows[] = {{"no handler", false, true, true},
                {"signed out", true, false, true},
                {"not supported", true, true, false}};
    for (const auto& row : rows) {
        // Built anew for each row. The check for a single attribution event depends on nothing
        // being left over from the row before.
        Telemetry t;
        testkit::InstalledPlenvoSdk plenvo(row.authenticated);
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetExists(row.handler);
        plenvo.sdk->telemetrySupported = row.supported;
        GameAnalytics::LogLevelCompletedForPlenvo(t.levels[0]);
        GameAnalytics::LogPlenvoFirstTimeUserExperienceStart();
        EXPECT_TRUE(plenvo.events().empty()) << row.name;
        EXPECT_EQ(Telemetry::Attribution(), Lines{"af_tutorial_completion"}) << row.name;
    }
}

TEST(PlenvoTelemetry, ANewGameSendsItsStartThenTheFirstTimeExperienceStart) {
    Telemetry t;
    testkit::InstalledPlenvoSdk plenvo;
    GameAnalytics::LogPlenvoFirstTimeUserExperienceStart();
    EXPECT_EQ(plenvo.events(), (Lines{"game.inGame.NewGameStart {}", "game.inGame.FTUEStart {}"}));
}

}  // namespace
