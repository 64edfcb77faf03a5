// The handle controller: close and open clips and sounds as its mover's lock changes, the instant
// closed pose of a mover locked from the start, the silent first two frames, and what it does without
// a mover, a handle player or a clip.

#include "game/mechanisms/mover/mover_handle_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/register_animation_types.h"
#include "engine/core/transform.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/mover_scene.h"

namespace {

using platform::audio::CallKind;
using platform::audio::SoundEngine;
using Posts = std::vector<std::string>;

// A frame of 1/64 s is exact in binary, so frame times add up without rounding, and the 0.25 s
// clips last exactly 16 frames. The frame counts and folds expected below are worked out from
// these two values.
constexpr float kFrame = 1.0f / 64.0f;
constexpr float kClipLength = 0.25f;

// Builds the world, the registered types and both clips for one test. The sound engine is reset on
// the way in and on the way out, since the tests compare whole lists of posted events and a post
// left by another test would break them.
struct HandleScene : MoverScene {
    engine::AnimationClip* openClip = nullptr;
    engine::AnimationClip* closeClip = nullptr;

    HandleScene() : MoverScene(kFrame) {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        SoundEngine::Reset();
        // The handle sinks into its slot: height 0 out, -1 folded away.
        closeClip = testkit::MakeClip("HandleClose", kClipLength, false);
        // The fold is linear in time, so it can be computed for any frame: after t seconds of
        // closing the height is -4t, for example -0.25 after four frames.
        closeClip->curves.push_back({"", engine::ClipProperty::LocalPositionY,
                                     engine::AnimationCurve::Linear(0.0f, 0.0f, kClipLength, -1.0f)});
        openClip = testkit::MakeClip("HandleOpen", kClipLength, false);
        openClip->curves.push_back({"", engine::ClipProperty::LocalPositionY,
                                    engine::AnimationCurve::Linear(0.0f, -1.0f, kClipLength, 0.0f)});
    }
    ~HandleScene() { SoundEngine::Reset(); }

    /// A handle object under the parent (none: a scene root) with a clip player holding both clips
    /// (unless withPlayer is false) and the controller, set up when the object is activated.
    MoverHandleController* Handle(engine::GameObject* parent, bool withPlayer = true) {
        engine::GameObject* handle = world.Create("Handle", parent);
        // The object stays inactive while it is put together, so the controller is not set up
        // before its player and clip fields are filled in.
        handle->SetActive(false);
        auto* controller = handle->AddComponent<MoverHandleController>();
        if (withPlayer) {
            auto* player = handle->AddComponent<engine::Animation>();
            // With automatic playback off, a playing clip can only be the controller's doing,
            // which is what the isPlaying checks rely on.
            player->playAutomatically = false;
            // Each clip is registered under its own name, and State looks it up by that name.
            player->AddClip(openClip, openClip->name);
            player->AddClip(closeClip, closeClip->name);
            controller->handleAnimation = player;
            controller->openAnimationClip = openClip;
            controller->closeAnimationClip = closeClip;
        }
        handle->SetActive(true);
        return controller;
    }
    /// A mover with a handle controller on a child, started (one frame stepped).
    Mover* Gate(MoverHandleController** controller, const std::function<void(Mover&)>& configure = {},
                bool withPlayer = true) {
        // The handle is created before configure runs, so a test's configure may already use the
        // controller pointer. Both happen before the mover starts, which lets startLocked take
        // effect from the first frame.
        Mover* gate = AddMover("Gate", [&](Mover& m) {
            *controller = Handle(m.gameObject(), withPlayer);
            if (configure) configure(m);
        });
        return gate;
    }
    // Collects the names of events posted on the handle object alone, in call order. Other kinds
    // of call and posts on other objects are skipped.
    static Posts PostsOnHandle() {
        Posts out;
        for (const auto& call : SoundEngine::Get().CallLog())
            if (call.kind == CallKind::PostEvent && call.objectName == "Handle") out.push_back(call.name);
        return out;
    }
    static float Fold(const MoverHandleController& controller) {
        return controller.transform()->localPosition().y;
    }
    // Dereferences without a check, so the handle must have been built with a player and the name
    // must be one of its two clips.
    static engine::AnimationState& State(const MoverHandleController& controller, const char* name) {
        return *controller.handleAnimation->GetState(name);
    }
};

}  // namespace

TEST(MoverHandleController, ALockedMoverClosesItsHandlesAndAFreedOneOpensThem) {
    HandleScene scene;
    MoverHandleController* handle = nullptr;
    Mover* gate = scene.Gate(&handle);
    // Gate has already stepped frame 1. Two more frames take the controller past its silent start,
    // so the lock below is allowed to sound.
    scene.world.Step(2);
    EXPECT_TRUE(HandleScene::PostsOnHandle().empty());

    gate->Lock();
    scene.world.Step();
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_TRUE(HandleScene::State(*handle, "HandleClose").playing);
    EXPECT_EQ(HandleScene::PostsOnHandle(), Posts{"handle_default_retract"});
    // Twenty frames outlast the 16-frame clip, so the fold has reached its end value.
    scene.world.Step(20);
    EXPECT_NEAR(HandleScene::Fold(*handle), -1.0f, 1e-5f);
    EXPECT_EQ(HandleScene::PostsOnHandle().size(), 1u) << "closed handles stay closed quietly";

    gate->Unlock();
    scene.world.Step();
    EXPECT_TRUE(handle->handlesOpen());
    EXPECT_TRUE(HandleScene::State(*handle, "HandleOpen").playing);
    EXPECT_EQ(HandleScene::PostsOnHandle(), (Posts{"handle_default_retract", "handle_default_expand"}));
    scene.world.Step(20);
    EXPECT_NEAR(HandleScene::Fold(*handle), 0.0f, 1e-5f);
}

TEST(MoverHandleController, AMoverLockedFromTheStartShowsClosedHandlesAtOnceSilently) {
    HandleScene scene;
    // The sample log has to be on before Gate is called, because the one sample expected below is
    // taken while Gate sets up and starts the scene.
    engine::AnimationClip::SetSampleLogEnabled(true);
    MoverHandleController* handle = nullptr;
    scene.Gate(&handle, [](Mover& m) { m.startLocked = true; });

    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_NEAR(HandleScene::Fold(*handle), -1.0f, 1e-5f);
    const engine::AnimationState& close = HandleScene::State(*handle, "HandleClose");
    EXPECT_FALSE(close.playing) << "sampled, not played";
    // The closing curve reaches -1 at the end of the clip, so sampling at that time gives the
    // folded pose without any playback.
    EXPECT_EQ(close.time, kClipLength);
    ASSERT_EQ(engine::AnimationClip::SampleLog().size(), 1u);
    EXPECT_EQ(engine::AnimationClip::SampleLog()[0].clipName, "HandleClose");
    EXPECT_EQ(engine::AnimationClip::SampleLog()[0].time, kClipLength);
    // These frames run beyond the silent start, so the missing sound is not just the effect of the
    // first two frames.
    scene.world.Step(5);
    EXPECT_TRUE(HandleScene::PostsOnHandle().empty());
    EXPECT_FALSE(handle->handleAnimation->isPlaying());
}

TEST(MoverHandleController, EveryLockChangePlaysItsWholeClip) {
    // The fold a quarter of the clip (four frames) after each change shows whether the clip started over.
    for (const bool startLocked : {false, true}) {
        SCOPED_TRACE(startLocked ? "locked from the start" : "free at the start");
        HandleScene scene;
        MoverHandleController* handle = nullptr;
        Mover* gate = scene.Gate(&handle, [&](Mover& m) { m.startLocked = startLocked; });
        scene.world.Step(3);
        // Makes one lock change and checks the fold twice: partway, to show that the clip began at
        // its start, and after 24 frames in all, when the 16-frame clip is over.
        const auto change = [&](bool lock, float foldAfterFourFrames) {
            if (lock)
                gate->Lock();
            else
                gate->Unlock();
            scene.world.Step(4);
            EXPECT_NEAR(HandleScene::Fold(*handle), foldAfterFourFrames, 1e-4f)
                << (lock ? "closing" : "opening");
            scene.world.Step(20);
            EXPECT_NEAR(HandleScene::Fold(*handle), lock ? -1.0f : 0.0f, 1e-5f);
        };
        // Four frames of 1/64 s are 0.0625 s, a quarter of the 0.25 s clip. Closing should then
        // stand at -0.25 and opening at -0.75.
        const float quarter = 4.0f * kFrame / kClipLength;  // of the way
        // The second cycle replays clips that have already run to their end. A clip that was not
        // rewound would show its final pose after four frames instead of a quarter of the way.
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE(cycle);
            // The first change must differ from the starting state, or there would be no
            // transition to play: a mover locked from the start is freed first, a free one is
            // locked first.
            if (startLocked) {
                change(false, -1.0f + quarter);
                change(true, -quarter);
            } else {
                change(true, -quarter);
                change(false, -1.0f + quarter);
            }
        }
    }
}

TEST(MoverHandleController, NothingSoundsInTheControllersFirstTwoFrames) {
    const struct {
        int lockBeforeFrame;  // the controller starts in frame 1
        bool sounds;
    } cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockBeforeFrame);
        HandleScene scene;
        MoverHandleController* handle = nullptr;
        Mover* gate = scene.Gate(&handle);  // frame 1
        // Steps zero frames for the first case and one for the second, so the lock is noticed in
        // frame 2 or frame 3. Only the latter is past the silent frames.
        scene.world.Step(c.lockBeforeFrame - 2);
        gate->Lock();
        scene.world.Step();
        EXPECT_TRUE(HandleScene::State(*handle, "HandleClose").playing) << "the clip plays either way";
        EXPECT_EQ(HandleScene::PostsOnHandle(), c.sounds ? Posts{"handle_default_retract"} : Posts{});
    }
}

TEST(MoverHandleController, WithoutAMoverItLogsAndDoesNothingFurther) {
    HandleScene scene;
    scene.world.log().ExpectError("Couldn't find mover");
    // A handle at the scene root has no mover above it, and none is assigned to it here.
    MoverHandleController* handle = scene.Handle(nullptr);
    scene.world.Step(4);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "Couldn't find mover"), 1);
    // The count stays at 0 although four frames were stepped, so the controller's frame work never
    // ran.
    EXPECT_EQ(handle->frameCount(), 0);
    EXPECT_TRUE(handle->handlesOpen());
    EXPECT_FALSE(handle->handleAnimation->isPlaying());
    EXPECT_TRUE(HandleScene::PostsOnHandle().empty());
}

TEST(MoverHandleController, AMoverDestroyedLaterLeavesTheHandlesAsTheyAre) {
    HandleScene scene;
    MoverHandleController* handle = nullptr;
    Mover* gate = scene.AddMover("Gate");
    scene.world.Step(3);
    handle = scene.Handle(nullptr);
    // The mover is assigned directly, before the controller's first frame. The handle is not a
    // child of the gate, so it shares neither its object nor its fate.
    handle->mover = gate;
    scene.world.Step(3);
    gate->Lock();
    scene.world.Step();
    ASSERT_FALSE(handle->handlesOpen());
    // Only the mover component is destroyed. The controller keeps running with a mover that is
    // gone and must neither open the handles nor post a second sound.
    engine::Object::Destroy(gate);
    scene.world.Step(3);
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_EQ(HandleScene::PostsOnHandle(), Posts{"handle_default_retract"});
}

TEST(MoverHandleController, WithoutAHandlePlayerTheHandlesNeverClose) {
    HandleScene scene;
    MoverHandleController* handle = nullptr;
    // Without a player the controller's animation and clip fields stay unset, so a full lock and
    // unlock must pass with no state change and no sound.
    Mover* gate = scene.Gate(&handle, {}, false);
    scene.world.Step(3);
    gate->Lock();
    scene.world.Step(3);
    gate->Unlock();
    scene.world.Step(3);
    EXPECT_TRUE(handle->handlesOpen());
    EXPECT_TRUE(HandleScene::PostsOnHandle().empty());
}

TEST(MoverHandleController, AMissingClipIsReportedAndTheHandlesStillChangeState) {
    HandleScene scene;
    scene.world.log().ExpectError("closeAnimationClip is not set");
    MoverHandleController* handle = nullptr;
    // Gate fills in the handle pointer before it runs this lambda. Only the controller's reference
    // is cleared; the player still holds the clip.
    Mover* gate = scene.Gate(&handle, [&](Mover&) { handle->closeAnimationClip = nullptr; });
    scene.world.Step(2);
    gate->Lock();
    scene.world.Step();
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_FALSE(handle->handleAnimation->isPlaying());
    // The retract sound does not depend on the clip: it is posted and the state changes even
    // though nothing plays.
    EXPECT_EQ(HandleScene::PostsOnHandle(), Posts{"handle_default_retract"});
}
