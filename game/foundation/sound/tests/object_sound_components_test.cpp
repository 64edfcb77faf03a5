// The floor switch's sound and the character pan: what they post, and when they stay silent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/characters/character_locomotion_audio.h"
#include "game/foundation/sound/floor_trigger_audio.h"
#include "game/foundation/sound/panning_object_audio.h"
#include "game/logic/trigger.h"
#include "platform/audio/sound_engine.h"
#include "testkit/test_world.h"

using platform::audio::CallKind;
using platform::audio::CallRecord;
using platform::audio::SoundEngine;

namespace {

// Reduces the engine's call log to its posted events, written as event@object in call order. Other
// kinds of call are dropped, so an empty result says nothing was posted, not that the engine was
// left alone.
std::vector<std::string> Posts() {
    std::vector<std::string> out;
    for (const CallRecord& call : SoundEngine::Get().CallLog())
        if (call.kind == CallKind::PostEvent) out.push_back(call.name + "@" + call.objectName);
    return out;
}

// Keeps only the values sent for screen_x_position, one for each frame that posted a pan, so the
// length of the list matters as much as its numbers.
std::vector<float> Pans() {
    std::vector<float> out;
    for (const CallRecord& call : SoundEngine::Get().CallLog())
        if (call.kind == CallKind::SetRTPCValue && call.name == "screen_x_position")
            out.push_back(call.value);
    return out;
}

struct FloorSwitch {
    testkit::TestWorld world;
    GameLogic::Trigger* trigger = nullptr;
    FloorTriggerAudio* audio = nullptr;

    // The order matters: the engine is reset first so that the log starts empty, and the trigger
    // gets its starting state before the audio component exists, so that state is the first one
    // the component can see.
    explicit FloorSwitch(bool onAtStart) {
        SoundEngine::Reset();
        engine::GameObject* object = world.Create("Floor Switch");
        trigger = object->AddComponent<GameLogic::Trigger>();
        trigger->triggered = onAtStart;
        audio = object->AddComponent<FloorTriggerAudio>();
        audio->onEvent = "switch_on";
        audio->offEvent = "switch_off";
        // Runs the first frame here, so that a test body starts after the component's start-up and
        // its changes count as changes, not as the starting state.
        world.Step();
    }
    // A destructor body runs before the members are destroyed, so the engine is reset while the
    // world still exists.
    ~FloorSwitch() { SoundEngine::Reset(); }
};

}  // namespace

TEST(FloorTriggerAudio, StateAtStartIsSilentAndTheFirstReleaseSoundsOff) {
    FloorSwitch s(true);
    EXPECT_TRUE(Posts().empty());
    s.trigger->triggered = false;
    s.world.Step();
    EXPECT_EQ(Posts(), std::vector<std::string>{"switch_off@Floor Switch"});
    s.trigger->triggered = true;
    s.world.Step();
    EXPECT_EQ(Posts(), (std::vector<std::string>{"switch_off@Floor Switch", "switch_on@Floor Switch"}));
}

// Both flips fall between two steps, so the state at the next step equals the one at the step
// before. The sound must follow what a step sees, not the single actions.
TEST(FloorTriggerAudio, OnAndOffBetweenTwoLateStepsIsSilent) {
    FloorSwitch s(false);
    s.trigger->ForceOnAction();
    s.trigger->ForceOffAction();
    s.world.Step();
    EXPECT_TRUE(Posts().empty());
}

TEST(FloorTriggerAudio, SyncAfterAReplayKeepsTheNextLateStepSilent) {
    FloorSwitch s(false);
    s.trigger->ForceOnAction();
    // Without this call the step below would see off turn into on and post switch_on.
    s.audio->ForceSyncWithTrigger();
    s.world.Step();
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(s.audio->triggerActive());
}

TEST(FloorTriggerAudio, WithoutATriggerItIsReportedAndSilent) {
    testkit::TestWorld world;
    SoundEngine::Reset();
    // The expected error is announced before the spawn, so it is covered however early the
    // component reports it.
    world.log().ExpectError("FloorTriggerAudio needs a Trigger");
    auto* audio = world.Spawn<FloorTriggerAudio>("Loose Sound");
    audio->onEvent = "switch_on";
    world.Step(2);
    EXPECT_TRUE(Posts().empty());
}

// The pan is 2 * x - 1 for a viewport x inside the view: 0.75 gives 0.5 and 0.25 gives -0.5. Each
// case takes two frames, so a muted case has just the 0.5 of its first frame, because the second
// one posts nothing.
TEST(PanningObjectAudio, PansInsideTheRectangleAndMutesOutsideIt) {
    struct Case {
        const char* label;
        float viewportX;
        bool withLocomotionAudio;
        bool muted;
        std::vector<float> pans;  // after a first frame at viewport x 0.75
    };
    const Case cases[] = {
        {"a quarter across pans to -0.5", 0.25f, true, false, {0.5f, -0.5f}},
        {"the right edge counts as outside", 1.0f, true, true, {0.5f}},
        {"beyond the view the pan keeps its last value", 1.2f, true, true, {0.5f}},
        {"without locomotion audio the pan is still posted", 0.25f, false, false, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testkit::TestWorld world;
        SoundEngine::Reset();
        auto* camera = world.Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        camera->orthographic = true;
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        engine::GameObject* character = world.Create("Child");
        CharacterLocomotionAudio* footsteps =
            c.withLocomotionAudio ? character->AddComponent<CharacterLocomotionAudio>() : nullptr;
        character->AddComponent<PanningObjectAudio>();
        const auto placeAt = [&](float viewportX) {
            // The camera stands at z -10, so a depth of 10 lands on the plane z 0, where the
            // character is placed.
            const engine::Vector3 world3 = camera->ViewportToWorldPoint({viewportX, 0.5f, 10.0f});
            character->transform()->SetPosition({world3.x, world3.y, 0.0f});
        };

        placeAt(0.75f);
        world.Step();
        placeAt(c.viewportX);
        world.Step();
        const std::vector<float> pans = Pans();
        // This has to stop the test on a mismatch, because the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(pans.size(), c.pans.size());
        for (std::size_t i = 0; i < pans.size(); ++i) EXPECT_NEAR(pans[i], c.pans[i], 1e-5f);
        if (footsteps != nullptr) {
            EXPECT_EQ(footsteps->mute(), c.muted);
        }
        SoundEngine::Reset();
    }
}
