/*
 * Drives SceneStart through whole frames and through its focus and quit callbacks, in a small
 * level whose start node plays a probe and whose trigger reaches a checkpoint. One world writes a
 * resume file and later worlds replay it, with the probe's count telling a replay from a second
 * real play. Other tests read the save service's flag, the resume file on disk and the sound
 * engine's call log. The last one asks GameFlowService whether the active scene opens its level,
 * the answer behind the post-title flag.
 */
#include "game/flow/boot/scene_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/application.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/logic/game_start_node.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/resume_scene.h"

namespace {

using resumetest::ResumeScene;

/// A level whose game-start node plays an intro probe, and whose trigger A reaches the checkpoint "cp".
struct StartLevel : ResumeScene {
    GameLogic::Trigger* a = nullptr;
    logictest::ProbeNode* intro = nullptr;
    SceneStart* sceneStart = nullptr;

    // The argument changes only whether SceneStart is spawned before or after the nodes, so any
    // difference in behaviour would come from creation order.
    explicit StartLevel(bool sceneStartFirst) {
        if (sceneStartFirst) sceneStart = world.Spawn<SceneStart>("SceneStart");
        auto* start = Add<GameLogic::GameStartNode>("Start");
        intro = Probe("Intro");
        // The probe is reached only through the start node, so its count of begins says how often
        // the level's opening was played.
        logictest::Connect(start, intro);
        a = AddTrigger("A");
        AddTriggerNode(a);
        AddCheckpoint("cp");
        if (!sceneStartFirst) sceneStart = world.Spawn<SceneStart>("SceneStart");
    }
};

// The first world plays for real and writes the file; two further worlds, one per spawn order,
// start from that same file.
TEST(SceneStart, TheResumeRunsBeforeTheGameStartNodePlaysItselfWhateverTheFileOrder) {
    std::string file;
    {
        StartLevel level(true);
        level.Begin();
        // No resume file exists yet, so this single begin is the real play that the file will
        // record.
        EXPECT_EQ(level.intro->begins, 1);
        ResumeScene::Fire(level.a);
        level.world.Step();
        // Quitting writes the file, after a frame in which the fired trigger can reach the
        // checkpoint; the text is then kept beyond this world's life.
        level.sceneStart->OnApplicationQuit();
        file = ResumeScene::ReadResume();
    }
    // Without the probe in the file a replay could not begin it, and the count of 1 below would
    // have another cause.
    ASSERT_NE(file.find("node-Intro"), std::string::npos);
    for (const bool sceneStartFirst : {true, false}) {
        SCOPED_TRACE(sceneStartFirst ? "scene start first" : "scene start last");
        StartLevel level(sceneStartFirst);
        // Written after the level is built but before its first frame, which is when SceneStart
        // has the file read.
        ResumeScene::WriteResume(file);
        level.world.Step(3);
        // The replay accounts for the one begin; a 2 would mean that the start node had also
        // played itself.
        EXPECT_EQ(level.intro->begins, 1) << "the intro is replayed, never played for real as well";
        EXPECT_TRUE(level.a->triggered);
        EXPECT_TRUE(level.sceneStart->firstUpdateRun());
        EXPECT_FALSE(level.save->needsToPlayPostTitleSequence);
        EXPECT_EQ(level.save->publications().size(), 5u) << "only the replay published";
    }
}

// Without a level map the scene counts as the first of its level, so the flag must be set. The
// second half checks that only losing focus writes the resume file.
TEST(SceneStart, SetsThePostTitleFlagFromTheLevelAndSavesWhenFocusIsLost) {
    StartLevel level(true);
    level.Begin();
    EXPECT_TRUE(level.save->needsToPlayPostTitleSequence) << "a scene of no level counts as first";
    ResumeScene::Fire(level.a);
    level.world.Step();
    // Tried before the loss of focus, because once the file exists its absence can no longer be
    // checked.
    level.sceneStart->OnApplicationFocus(true);
    EXPECT_FALSE(engine::File::Exists(ResumeScene::ResumePath()));
    level.sceneStart->OnApplicationFocus(false);
    EXPECT_TRUE(engine::File::Exists(ResumeScene::ResumePath()));
}

// Compares the complete, ordered list of posted events, so an extra post or a changed order fails
// as well as a missing one.
TEST(SceneStart, FirstFrameSetsTheFrameRateThenPostsTheStartSoundsAndThePlayersMuteState) {
    const struct {
        const char* name;
        int audioOn;  // -1: the key is absent
        const char* state;
    } rows[] = {{"absent", -1, "game_all_unmute"},
                {"on", 1, "game_all_unmute"},
                {"off", 0, "game_all_mute"},
                {"unexpected value", 2, "game_all_mute"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartLevel level(true);
        // Empties the call log after the level is built, so that the list below holds only what
        // the first frame posts.
        platform::audio::SoundEngine::Reset();
        auto* audio = level.world.Spawn<SceneAudio>("SceneAudio");
        audio->startEvent = "start_Level";
        // The -1 row skips this and leaves the key unset, which has to act like 1. The value 2
        // shows that anything else mutes.
        if (row.audioOn >= 0) SharedPlayerPrefs::SetInt(SceneStart::kAudioOnKey, row.audioOn);
        engine::Application::SetTargetFrameRate(30);
        level.world.Step();
        EXPECT_EQ(engine::Application::GetTargetFrameRate(), 60);
        // Reduces the log to the posts, each as "event@object", leaving out other kinds of call.
        const auto posts = [] {
            std::vector<std::string> out;
            for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
                if (call.kind == platform::audio::CallKind::PostEvent)
                    out.push_back(call.name + "@" + call.objectName);
            return out;
        };
        EXPECT_EQ(posts(), (std::vector<std::string>{"game_startup@SceneAudio", "start_Level@SceneAudio",
                                                     "game_pause_state_initialise@SceneAudio",
                                                     std::string(row.state) + "@SceneAudio"}));
        // Three more frames must leave the count at 4: the start work runs once per scene.
        level.world.Step(3);
        EXPECT_EQ(posts().size(), 4u) << "first frame only";
    }
}

// Uses one map with one list and swaps the list's scenes between cases, so the answer has to be
// worked out anew at each call.
TEST(GameFlowService, IsFirstSceneInListAsksTheLevelMap) {
    ResumeScene s;
    auto* flow = s.world.Spawn<GameFlowService>("Flow");
    EXPECT_TRUE(flow->IsFirstSceneInList()) << "without a level map";
    auto* map = engine::Object::Create<LevelMap>();
    auto* list = engine::Object::Create<SceneList>();
    list->name = "L";
    map->sceneLists = {list};
    flow->levelMap = map;
    const struct {
        std::vector<std::string> scenes;
        bool first;
    } cases[] = {
        {{"scenes/Other.json"}, true},  // no list holds the scene
        {{ResumeScene::kScenePath, "scenes/Next.json"}, true},
        {{"scenes/Before.json", ResumeScene::kScenePath}, false},
    };
    for (const auto& c : cases) {
        list->scenes = c.scenes;
        EXPECT_EQ(flow->IsFirstSceneInList(), c.first) << c.scenes.front();
    }
    // These two were created outside the world, so the test destroys them itself, after the last
    // question to the flow service.
    engine::Object::DestroyImmediate(list);
    engine::Object::DestroyImmediate(map);
}

}  // namespace
