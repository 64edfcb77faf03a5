/*
 * Runs the harness components in a small test world and checks what they leave behind: draw
 * commands, middleware calls, text and log lines. The screen, GUI, sound engine and clock are
 * shared static state, so the tests that change them put them back at the end to keep later tests
 * independent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour_lifecycle.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_pass.h"
#include "engine/math/clock.h"
#include "engine/ui/text.h"
#include "game/boot/game_types.h"
#include "game/devtools/harnesses/abs_test.h"
#include "game/devtools/harnesses/audio_test_basic.h"
#include "game/devtools/harnesses/pause_tests.h"
#include "game/devtools/harnesses/test_script.h"
#include "game/devtools/harnesses/vector_set_test.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

namespace {

class HarnessesTest : public ::testing::Test {
  protected:
    // The world member is constructed before this body runs, so the types are registered with the
    // world already in place.
    HarnessesTest() { RegisterGameTypes(); }
    testkit::TestWorld world;
};

TEST_F(HarnessesTest, AudioStripLaysOutFourButtonsInTheBottomTenthAndPostsStraightToTheMiddleware) {
    engine::Screen::ResetForTests();
    engine::Screen::SetSize(400, 200);
    platform::audio::SoundEngine::Reset();
    engine::GUI::Clear();
    auto* strip = world.Spawn<AudioTestBasic>("AudioTest");
    // The step lets the strip start and join the GUI pass; the pass run after it then has a
    // measured rectangle to draw in.
    world.Step();
    engine::GUIPass::Run();
    const auto& drawn = engine::GUI::drawCommands();
    ASSERT_EQ(drawn.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].kind, engine::GUIDrawKind::Button);
        EXPECT_EQ(drawn[i].text, AudioTestBasic::kButtons[i]);
        EXPECT_FLOAT_EQ(drawn[i].rect.x, 100.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(drawn[i].rect.y, 180.0f);
        EXPECT_FLOAT_EQ(drawn[i].rect.width, 100.0f);
        EXPECT_FLOAT_EQ(drawn[i].rect.height, 20.0f);
    }
    // The presses come in a different order from the layout, so the expected posts show that each
    // button is paired with its own event. A simulated press takes effect in the GUI pass that
    // follows it.
    for (std::string_view button : {"Stop Music", "Play Ambience", "Stop Ambience", "Play Music"}) {
        engine::GUI::SimulatePress(button);
        engine::GUIPass::Run();
    }
    std::vector<std::string> posts;
    // The log also holds other kinds of call, such as the object's registration, so only the posts
    // are compared.
    for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent)
            posts.push_back(call.name + "@" + call.objectName);
    EXPECT_EQ(posts, (std::vector<std::string>{"music_test_Stop@AudioTest", "amb_test_Play@AudioTest",
                                               "amb_test_Stop@AudioTest", "music_test_Play@AudioTest"}));
    engine::Object::DestroyImmediate(strip->gameObject());
    engine::GUI::Clear();
    platform::audio::SoundEngine::Reset();
    engine::Screen::ResetForTests();
}

TEST_F(HarnessesTest, PauseTestsStampsEachNoticeInOrderOfArrivalAndClears) {
    // 18:05:09 UTC with an offset of 60 minutes gives the local stamp 19:05:09 expected below.
    // Fixing the clock keeps all three stamps equal.
    engine::Clock::SetFixedUtcTicks(engine::Clock::DateToTicks(2026, 12, 27, 18, 5, 9));
    engine::Clock::SetUtcOffsetMinutes(60);
    auto* text = world.Spawn<engine::Text>("Log");
    auto* pause = world.Spawn<PauseTests>("Pause");
    pause->uiText = engine::Ref<engine::Text>(text);
    world.Step();
    // Focus is sent before pause, and the expected text has them in that same order after the line
    // from Start.
    engine::BehaviourLifecycle::SendApplicationFocus(false);
    engine::BehaviourLifecycle::SendApplicationPause(true);
    EXPECT_EQ(text->text,
              "[19:05:09] Starting PauseTests\n[19:05:09] OnApplicationFocus(False)\n[19:05:09] "
              "OnApplicationPause(True)\n");
    pause->ClearLogs();
    EXPECT_EQ(text->text, "");
    engine::Clock::Reset();
}

TEST_F(HarnessesTest, Test2WalksTheCubeATwelfthOfAUnitAStepAndEndsTheStepAfterArriving) {
    auto* script = world.Spawn<TestScript>("Script");
    engine::Transform* cube = world.Create("Cube")->transform();
    engine::Transform* target = world.Create("Target")->transform();
    target->SetPosition({1, 0, 0});
    // From 0.8 the first two steps reach about 0.8833 and 0.9667. The remaining 0.0333 is less
    // than a step of 0.0833, so the third lands exactly on 1.
    cube->SetPosition({0.8f, 0, 0});
    script->cube = engine::Ref<engine::Transform>(cube);
    script->cubeTarget = engine::Ref<engine::Transform>(target);
    // The routine is resumed by hand, so each MoveNext is exactly one step. The argument 3 has no
    // effect, as Test2 ignores it.
    engine::Routine walk = script->Test2(3);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_NEAR(cube->position().x, 0.8f + 1.0f / 12.0f, 1e-5f);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_NEAR(cube->position().x, 0.8f + 2.0f / 12.0f, 1e-5f);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(cube->position().x, 1.0f);
    // Arrival is noticed only on the next resume, which ends the routine without another move.
    EXPECT_FALSE(walk.MoveNext());
}

TEST_F(HarnessesTest, MicroBenchmarksKeepTheirFullCountsAsDefaultsAndRunSmall) {
    auto* abs = world.Spawn<AbsTest>("Abs");
    auto* projections = world.Spawn<VectorSetTest>("Vectors");
    EXPECT_EQ(abs->iterations, 1'000'000);
    EXPECT_EQ(projections->iterations, 1'000'000);
    // The counts are lowered before the first world step, so the full million iterations never run
    // here.
    abs->iterations = 5;
    projections->iterations = 3;
    engine::GameObject* eye = world.Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    world.Step();
    // Three iterations are expected to count six projections.
    EXPECT_EQ(projections->projections(), 6);
    const auto lines = world.log().Messages(engine::LogLevel::Info);
    ASSERT_FALSE(lines.empty());
    const std::string& line = lines.back();
    ASSERT_TRUE(line.ends_with("****"));
    // The number is read from after the last space, or from the start when there is none, since
    // npos plus one wraps to zero. Parsing stops at the asterisks, so "0.250000****" gives 0.25.
    const float last = std::stof(line.substr(line.rfind(' ') + 1));
    EXPECT_GE(last, 0.0f);
    EXPECT_LE(last, 1.0f);
}

}  // namespace
