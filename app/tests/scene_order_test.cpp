// A scene file may list its game flow service before its scene start: the execution order still has
// the scene start's first frame set the post-title flag before the title card reads it in that frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/host.h"
#include "engine/assets/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_file.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/start_sequence.h"
#include "game/logic/save_service.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

namespace {

// Writes a small content folder, loads its one scene and steps a single frame, then checks both
// the post-title flag and the title card's reaction to it. The reaction is read from the sound
// engine's call log, which is searched for the fast-forward start event. Two rows place the same
// scene first or second in its level, which flips the flag and with it the expected number of
// posts. The forced start sequence and the call log outlive a row, so each row resets them.
int FastForwardStarts() {
    int count = 0;
    for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent &&
            call.name == StartSequence::LEVEL_FAST_FORWARD_START_EVENT)
            ++count;
    return count;
}

TEST(SceneOrder, AFlowServiceListedBeforeTheSceneStartReadsTheFlagItSetThatFrame) {
    const struct {
        const char* name;
        const char* levelScenes;
        bool postTitle;
    } rows[] = {
        {"first scene of its level", R"(["scenes/Order.json", "scenes/After.json"])", true},
        {"second scene of its level", R"(["scenes/Before.json", "scenes/Order.json"])", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testkit::TestWorld world;
        // The scene has no UI host: the card says so and keeps its timing.
        world.log().ExpectError("The title card runs without the UI host");
        const std::filesystem::path content = world.dataFolder() / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directories(content / "resources");
        // Only Order.json is written and listed in the build; the other scene names in a row serve
        // just to set its position in the level.
        std::ofstream(content / "build.json") << R"({"scenes": ["scenes/Order.json"]})";
        std::ofstream(content / "resources" / "Map.json")
            << R"({"type": "LevelMap", "fields": {"frontEnd": "scenes/Front.json", "sceneLists": [{"asset": "L"}]}})";
        std::ofstream(content / "resources" / "L.json")
            << R"({"type": "SceneList", "fields": {"scenes": )" << row.levelScenes << "}}";
        // The flow service is listed first and the scene start last, so following file order would
        // have the card read the flag before it is set.
        std::ofstream(content / "scenes" / "Order.json") << R"({"objects": [
            {"name": "Flow", "components": [{"type": "GameFlowService", "fields": {"levelMap": {"asset": "Map"}}}]},
            {"name": "Save", "components": [{"type": "GameLogic.SaveService"}, {"type": "SceneAudio"}]},
            {"name": "Start", "components": [{"type": "SceneStart"}]}]})";
        app::RegisterHostTypes();
        engine::Resources::SetRoot((content / "resources").string());
        ASSERT_TRUE(engine::SceneFiles::Install(content.string()));
        // Clears the call log, so a fast-forward posted in an earlier row is not counted in this
        // one.
        platform::audio::SoundEngine::Reset();
        GameFlowService::ForceStartSequence();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("scenes/Order.json"));
        // One step only: the flag has to be set and read within this same frame, and a second step
        // could hide a wrong order.
        world.Step();
        EXPECT_EQ(GameLogic::SaveService::Instance()->needsToPlayPostTitleSequence, row.postTitle);
        // With the flag set no fast-forward is posted; without it exactly one is. The first row
        // therefore expects 0 and the second 1.
        EXPECT_EQ(FastForwardStarts(), row.postTitle ? 0 : 1) << "the title card read the flag of this frame";
        // Switches the forced sequence off again, as it is set through a static call and is not
        // tied to this row's world.
        GameFlowService::ForceStartSequenceOff();
    }
}

}  // namespace
