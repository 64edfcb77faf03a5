// Footstep audio: the start and stop events of the manners of movement, the surface switch at a step's
// half-way point, the mute switch (also as the panning object sound drives it), and the scene audio's
// stop of every footstep sound.

#include "game/characters/character_locomotion_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/panning_object_audio.h"
#include "game/foundation/sound/register_sound_types.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/mechanisms/mover/mover.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/walking_scene.h"

using namespace walktest;
using platform::audio::CallKind;
using platform::audio::CallRecord;
using platform::audio::SoundEngine;
using AudioType = NavFace::NavAudioType;
using FaceType = NavFace::NavFaceType;

namespace {

const std::vector<std::string> kAllStops = {"walk_stop", "ladder_up_stop", "ladder_down_stop",
                                            "stairs_up_stop", "stairs_down_stop"};

/// A walker with an animator (which way a step climbs is read in its space) and its footstep audio.
/// Faces are added by the test; Ready() links them, runs the start steps and the first late step, and
/// empties the middleware's log.
struct Footsteps {
    WalkScene scene;
    SubtractedCharacterLocomotion* walker = nullptr;
    CharacterLocomotionAudio* audio = nullptr;

    Footsteps() {
        RegisterSoundTypes();
        SoundEngine::Reset();
        walker = scene.MakeWalker("Walker", {0, 0, 0}, true);
        audio = walker->gameObject()->AddComponent<CharacterLocomotionAudio>();
        audio->walkStartEvent = "walk_start";
        audio->walkStopEvent = "walk_stop";
        audio->ladderUpStartEvent = "ladder_up_start";
        audio->ladderUpStopEvent = "ladder_up_stop";
        audio->ladderDownStartEvent = "ladder_down_start";
        audio->ladderDownStopEvent = "ladder_down_stop";
        audio->stairsUpStartEvent = "stairs_up_start";
        audio->stairsUpStopEvent = "stairs_up_stop";
        audio->stairsDownStartEvent = "stairs_down_start";
        audio->stairsDownStopEvent = "stairs_down_stop";
    }
    ~Footsteps() { SoundEngine::Reset(); }

    NavFace* Face(Vector3 at, AudioType surface = AudioType::Default, FaceType type = FaceType::Flat) {
        NavFace* face = type == FaceType::Flat ? scene.Flat(at) : scene.Add(type, at, navtest::FacingLeft());
        face->navAudioType = surface;
        return face;
    }
    void Ready() {
        scene.Relink();
        scene.world.Step();
        SoundEngine::Get().ClearLog();
    }
    void Walk(std::initializer_list<const NavFace*> faces) { walker->QueuePath(WalkScene::Along(faces)); }

    /// Event names and "group=state" switches, in order, since the log was last emptied.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const CallRecord& call : SoundEngine::Get().CallLog()) {
            if (call.kind == CallKind::PostEvent) out.push_back(call.name);
            if (call.kind == CallKind::SetSwitch) out.push_back(call.name + "=" + call.state);
        }
        SoundEngine::Get().ClearLog();
        return out;
    }
    /// Frames until the walker's step stands on the face (at most 200), leaving the log of that frame.
    int StepUntilOn(const NavFace* face, std::vector<std::string>& before) {
        for (int frame = 1; frame <= 200; ++frame) {
            const std::vector<std::string> earlier = Calls();
            before.insert(before.end(), earlier.begin(), earlier.end());
            scene.world.Step();
            if (walker->currentFace() == face) return frame;
        }
        return -1;
    }
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(FootstepAudio, MutingPostsEveryStopOnceAndUnmutingRestartsOnlyAMovingCharacter) {
    Footsteps f;
    NavFace* a = f.Face({0, 0, 0});
    NavFace* b = f.Face({1, 0, 0});
    f.Ready();

    f.audio->SetMute(true);
    EXPECT_EQ(Footsteps::Calls(), kAllStops);
    f.audio->SetMute(true);
    EXPECT_TRUE(Footsteps::Calls().empty()) << "muting an already muted component";

    // Standing: unmuting posts nothing; the late step after the walk begins posts the start.
    f.audio->SetMute(false);
    EXPECT_TRUE(Footsteps::Calls().empty());
    f.audio->SetMute(false);
    f.scene.world.Step();
    EXPECT_TRUE(Footsteps::Calls().empty());
    f.Walk({a, b});
    EXPECT_TRUE(Footsteps::Calls().empty()) << "nothing until the late step";
    f.scene.world.Step();
    EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"walk_start"});

    // Muted while walking, then unmuted while still walking: the stops, then the start again.
    f.audio->SetMute(true);
    f.scene.world.Step();
    f.audio->SetMute(false);
    EXPECT_EQ(Footsteps::Calls(), Concat(kAllStops, {"walk_start"}));
    f.scene.world.Step();
    EXPECT_TRUE(Footsteps::Calls().empty());
}

TEST(FootstepAudio, StairsUpStartInTheFrameTheStepReachesTheStairsAndEveryStopAtTheEnd) {
    Footsteps f;
    NavFace* a = f.Face({0, 0, 0});
    NavFace* b = f.Face({1, 0, 0});
    // Its low edge meets b's +x edge: the step from b climbs it.
    NavFace* stairs = f.Face({2, 0.5f, 0}, AudioType::Default, FaceType::Stairs);
    f.Ready();
    f.Walk({a, b, stairs});
    f.scene.world.Step();
    EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"walk_start"});

    std::vector<std::string> before;
    ASSERT_GT(f.StepUntilOn(stairs, before), 0);
    EXPECT_TRUE(before.empty()) << "walking on to the stairs' step changes nothing before half-way";
    EXPECT_GT(f.walker->currentStep()->progress, 0.5f);
    EXPECT_EQ(Footsteps::Calls(), (std::vector<std::string>{"walk_stop", "stairs_up_start"}));
    EXPECT_EQ(f.audio->currentMovementType(), MovementAudioType::StairsUp);

    // The path ends on the stairs: all five stops, not only the stairs' own.
    for (int frame = 0; frame < 200 && f.walker->isMoving(); ++frame) f.scene.world.Step();
    ASSERT_FALSE(f.walker->isMoving());
    EXPECT_EQ(Footsteps::Calls(), kAllStops);
    f.scene.world.Step();
    EXPECT_TRUE(Footsteps::Calls().empty());
}

TEST(FootstepAudio, TheSurfaceSwitchFollowsTheFaceStoodOnFirstThenChangesOnlyPastHalfWay) {
    struct Case {
        const char* name;
        AudioType to;
        std::vector<std::string> pastHalfWay;
    };
    const Case cases[] = {
        {"deck to snow", AudioType::Snow, {"fs_surface_type=Snow"}},
        {"deck to deck", AudioType::Deck, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Footsteps f;
        NavFace* a = f.Face({0, 0, 0}, AudioType::Deck);
        NavFace* b = f.Face({1, 0, 0}, c.to);
        f.scene.Relink();
        f.scene.world.Step();
        EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"fs_surface_type=Deck"})
            << "the first late step";
        f.Walk({a, b});
        f.walker->currentStep()->SetProgress(0.45f);
        f.scene.world.Step();
        EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"walk_start"});
        std::vector<std::string> before;
        ASSERT_GT(f.StepUntilOn(b, before), 0);
        EXPECT_TRUE(before.empty());
        EXPECT_EQ(Footsteps::Calls(), c.pastHalfWay);
        // Once per step: the rest of the step sets nothing more.
        for (int frame = 0; frame < 10 && f.walker->isMoving(); ++frame) f.scene.world.Step();
        for (const std::string& call : Footsteps::Calls())
            EXPECT_EQ(call.find("fs_surface_type"), std::string::npos);
    }
}

TEST(FootstepAudio, NothingHappensWhileMuted) {
    Footsteps f;
    NavFace* a = f.Face({0, 0, 0}, AudioType::Deck);
    NavFace* b = f.Face({1, 0, 0}, AudioType::Snow);
    f.scene.Relink();
    // Muted before its start step, so even the first late step waits.
    f.audio->SetMute(true);
    f.scene.world.Step();
    f.Walk({a, b});
    for (int frame = 0; frame < 200 && f.walker->isMoving(); ++frame) f.scene.world.Step();
    ASSERT_EQ(f.walker->currentFace(), b);
    EXPECT_TRUE(Footsteps::Calls().empty());
    // Unmuted: the deferred first late step takes the surface of the face stood on now.
    f.audio->SetMute(false);
    f.scene.world.Step();
    EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"fs_surface_type=Snow"});
}

TEST(FootstepAudio, ThePanningSoundSettingMuteEveryFrameRepeatsNothing) {
    Footsteps f;
    auto* panning = f.walker->gameObject()->AddComponent<PanningObjectAudio>();
    NavFace* a = f.Face({0, 0, 0});
    NavFace* b = f.Face({1, 0, 0});
    f.Ready();
    f.Walk({a, b});
    for (int frame = 0; frame < 10; ++frame) f.scene.world.Step();
    ASSERT_NE(panning, nullptr);
    ASSERT_FALSE(f.audio->mute()) << "the walker is on screen";
    EXPECT_EQ(Footsteps::Calls(), std::vector<std::string>{"walk_start"});
}

TEST(FootstepAudio, StopLevelAudioStopsTheActiveMoversThenTheActiveFootsteps) {
    Footsteps f;
    f.Face({0, 0, 0});
    f.Ready();
    auto* sceneAudio = f.scene.world.Create("SceneAudio")->AddComponent<SceneAudio>();
    engine::GameObject* lift = f.scene.world.Create("Lift");
    lift->AddComponent<Mover>();
    engine::GameObject* idle = f.scene.world.Create("Idle Walker");
    idle->AddComponent<CharacterLocomotionAudio>()->SetEnabled(false);
    // The middleware stops only objects it has seen.
    for (engine::GameObject* object : {f.walker->gameObject(), lift, idle})
        AudioEventManager::PostEvent("loop", object);
    SoundEngine::Get().ClearLog();

    sceneAudio->StopLevelAudio();
    std::vector<std::string> stopped;
    for (const CallRecord& call : SoundEngine::Get().CallLog())
        if (call.kind == CallKind::StopAll) stopped.push_back(call.objectName);
    EXPECT_EQ(stopped, (std::vector<std::string>{"Lift", "Walker"}));
}
