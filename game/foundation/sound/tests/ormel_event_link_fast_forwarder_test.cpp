/*
 * Checks which events are posted again when a level is resumed partway through. Resume builds a
 * level, its links, the saved progress and the objects the replay needs, then clears the log;
 * Replay sets the static request flag, runs the forwarder and returns the posts. The parameterised
 * cases change only the saved scene index, while the separate tests take away the request, the
 * level or the link map.
 */
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/sound/ormel_event_link_map.h"
#include "game/foundation/sound/scene_audio.h"
#include "testkit/case_name.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The fast-forward name differs from the plain one, so an expected "music_a" also proves that the
// replay posts eventName and not "music_a_ff".
OrmelEventLink* Link(textsound::World& w, const char* scene, const char* eventName) {
    auto* link = w.Asset<OrmelEventLink>();
    link->scene = scene;
    link->eventName = eventName;
    link->sendInFastForward = false;  // plays no part in the replay
    link->fastForwardEventName = std::string(eventName) + "_ff";
    return link;
}

/// A level of four scenes whose links name the first three, resumed into its last scene.
struct Resume {
    textsound::World w;
    // Built by a call on w, so it must stay declared after it: members are initialised in the
    // order of declaration.
    SceneList* level = w.MakeLevel("Forest", {"s/F1.json", "s/F2.json", "s/F3.json", "s/F4.json"});
    PlayerProgressService* progress = nullptr;

    explicit Resume(std::optional<int> sceneIndex) {
        level->eventLinkMap = w.Asset<OrmelEventLinkMap>();
        // The first scene has two links, to show that both are posted in list order. The null
        // entry stands for an unset reference and must be stepped over, and the fourth scene has
        // no link.
        level->eventLinkMap->eventLinks = {Link(w, "s/F1.json", "music_a"), Link(w, "s/F1.json", "amb_a"),
                                           nullptr, Link(w, "s/F2.json", "music_b"),
                                           Link(w, "s/F3.json", "music_c")};
        auto* map = w.Asset<LevelMap>();
        map->SetAdditionalSceneLists({level});
        w.world.Spawn<SceneAudio>("SceneAudio");
        GameFlowService::ForceStartSequenceOff();  // a scene without the title card
        w.world.Spawn<GameFlowService>("Flow")->levelMap = map;
        progress = w.world.Spawn<PlayerProgressService>("GlobalComponents");
        // With no index the level has no progress entry at all, which is a different case from
        // index 0.
        if (sceneIndex) progress->levelsInProgress.push_back({"Forest", *sceneIndex, 2});
        // The active scene is the fourth one in every replay case, yet the expected posts follow
        // the saved index. With index 2 music_c is left out, although its scene lies before the
        // active one.
        engine::SceneManager::GetActiveScene()->path = "s/F4.json";
        // Drops whatever the set-up sent to the engine, so the tests see the replay alone.
        w.sound().ClearLog();
    }

    Names Replay() {
        // Set on each call because a run clears it; a second Replay in the same test would
        // otherwise post nothing for the wrong reason.
        OrmelEventLinkFastForwarder::shouldFastForward = true;
        OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene();
        EXPECT_FALSE(OrmelEventLinkFastForwarder::shouldFastForward) << "cleared after use";
        return w.Posts();
    }
};

struct ReplayCase {
    const char* name;
    std::optional<int> sceneIndex;
    Names posted;

    // googletest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }
};

class EventLinkReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(EventLinkReplay, PostsTheLinksBeforeTheResumedScene) {
    const ReplayCase& c = GetParam();
    Resume resume(c.sceneIndex);
    EXPECT_EQ(resume.Replay(), c.posted);
}

INSTANTIATE_TEST_SUITE_P(
    OrmelEventLinkFastForwarder, EventLinkReplay,
    ::testing::Values(
        ReplayCase{"ResumedAtIndexTwo", 2, {"music_a@SceneAudio", "amb_a@SceneAudio", "music_b@SceneAudio"}},
        ReplayCase{"FirstSceneHasNoEarlierLinks", 0, {}},
        ReplayCase{"SceneWithoutLinkPostsEveryLink",
                   3,
                   {"music_a@SceneAudio", "amb_a@SceneAudio", "music_b@SceneAudio", "music_c@SceneAudio"}},
        ReplayCase{"IndexPastTheEndIsClampedToTheLastScene",
                   9,
                   {"music_a@SceneAudio", "amb_a@SceneAudio", "music_b@SceneAudio", "music_c@SceneAudio"}},
        ReplayCase{"NegativeIndexIsClampedToTheFirstScene", -4, {}},
        ReplayCase{"LevelWithoutProgressPostsNothing", std::nullopt, {}}),
    testkit::CaseName());

TEST(OrmelEventLinkFastForwarder, WithoutTheRequestNothingIsPosted) {
    // Index 2 gives three posts when a replay is requested, so an empty log here comes from the
    // missing request alone.
    Resume resume(2);
    OrmelEventLinkFastForwarder::FastForwardUpToCurrentScene();
    EXPECT_TRUE(resume.w.Posts().empty());
}

TEST(OrmelEventLinkFastForwarder, SceneOutsideEveryLevelOrLevelWithoutLinksPostsNothingAndLogsNothing) {
    Resume resume(2);
    engine::SceneManager::GetActiveScene()->path = "s/Menu.json";
    EXPECT_TRUE(resume.Replay().empty());
    engine::SceneManager::GetActiveScene()->path = "s/F4.json";
    resume.level->eventLinkMap = nullptr;
    EXPECT_TRUE(resume.Replay().empty());
    EXPECT_TRUE(resume.w.world.log().Lines().empty());
}

}  // namespace
