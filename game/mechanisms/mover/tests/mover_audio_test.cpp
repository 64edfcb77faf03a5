// The mover's sound as the middleware receives it: start, parameters and stop through one touch, the
// default and scene-set names, angle wrapping, speed, the direction switch, global parameters, silence
// of scripted moves, the mute rule, a zero range, a destroyed mover, and the sound slave.

#include "game/mechanisms/mover/mover_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/register_animation_types.h"
#include "game/foundation/services/register_services_types.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/mover_audio_slave.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/mover_scene.h"

namespace {

using platform::audio::CallKind;
using platform::audio::CallRecord;
using platform::audio::SoundEngine;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so rates and fades come out whole

/// "post <event>", "rtpc <name> <value>", "switch <group> <state>" for the calls on one object (or,
/// for "", the global game parameters), in order.
std::vector<std::string> CallsOn(const std::string& objectName) {
    std::vector<std::string> out;
    for (const CallRecord& call : SoundEngine::Get().CallLog()) {
        if (call.objectName != objectName) continue;
        // %g drops trailing zeros, so 0.5 is written "0.5" and 45 is written "45", and the tests
        // can compare whole lines as literal text.
        char value[32];
        std::snprintf(value, sizeof value, "%g", call.value);
        if (call.kind == CallKind::PostEvent) out.push_back("post " + call.name);
        if (call.kind == CallKind::SetRTPCValue) out.push_back("rtpc " + call.name + " " + value);
        if (call.kind == CallKind::SetSwitch) out.push_back("switch " + call.name + " " + call.state);
    }
    return out;
}

/// The last value posted to the game parameter on the object; NaN when none was.
float LastParameter(const std::string& objectName, const std::string& parameter) {
    // NaN equals nothing, so an expectation on a parameter that was never posted fails instead of
    // passing as 0.
    float last = std::nanf("");
    for (const CallRecord& call : SoundEngine::Get().CallLog())
        if (call.kind == CallKind::SetRTPCValue && call.objectName == objectName && call.name == parameter)
            last = call.value;
    return last;
}

// The sound engine is one shared instance, so the scene resets it on the way in and on the way
// out; otherwise calls logged by one test would show up in the next.
struct SoundScene : MoverScene {
    SoundScene() : MoverScene(kFrame) {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        SoundEngine::Reset();
    }
    ~SoundScene() { SoundEngine::Reset(); }

    Mover* Slide(const std::function<void(Mover&)>& configure = {}) {
        Mover* mover = AddMover("Slide", configure);
        // Whatever was logged while the mover was being added is dropped, so a test sees only what
        // its own input causes.
        SoundEngine::Get().ClearLog();
        return mover;
    }
    Mover* Turn(const std::function<void(Mover&)>& configure = {}) {
        Mover* mover = AddMover("Turn", [&](Mover& m) {
            m.limits.motionType = MoverLimits::MotionType::Rotate;
            // Runs after the motion type is set, so a test can rely on a rotating mover and still
            // change any limit. The check is needed because calling an empty std::function throws.
            if (configure) configure(m);
        });
        SoundEngine::Get().ClearLog();
        return mover;
    }
    /// One frame; the calls made on the object in it.
    std::vector<std::string> Frame(const std::string& objectName) {
        // Clearing comes before the step, so calls made between frames are not in the result. A
        // start event found here was therefore posted by the step and not by StartInteraction
        // itself.
        SoundEngine::Get().ClearLog();
        world.Step();
        return CallsOn(objectName);
    }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(MoverAudio, TouchAndReleasePostStartParametersAndAStopWithSpeedZeroWhenTheSnapEnds) {
    SoundScene scene;
    Mover* slide = scene.Slide();

    slide->StartInteraction();
    // The event has to come before the parameters. With the default limits an untouched slide
    // reports 0.5, the middle of its range.
    EXPECT_EQ(scene.Frame("Slide"),
              (Calls{"post dragger_default_A_start", "rtpc mover_position 0.5", "rtpc mover_speed 0"}));
    slide->translator.SetDisplacement(0.4f);
    EXPECT_EQ(scene.Frame("Slide").size(), 2u) << "held: position and speed, no event";

    slide->EndInteraction();
    // The cap of 600 frames, a little over 9 s, turns a slide that never settles into a failed
    // assertion below instead of an endless loop.
    for (int frame = 0; frame < 600 && slide->IsMoving(); ++frame) {
        const Calls calls = scene.Frame("Slide");
        // Asked again after the step, because the frame in which the slide comes to rest must post
        // the stop and not another pair of parameters.
        if (slide->IsMoving()) {
            ASSERT_EQ(calls.size(), 2u) << "snapping: parameters only";
            EXPECT_EQ(calls[0].rfind("rtpc mover_position", 0), 0u);
        } else {
            // The last frame sends no position, only a speed of 0 after the stop, so the parameter
            // is not left at its last snapping value.
            EXPECT_EQ(calls, (Calls{"post dragger_default_A_stop", "rtpc mover_speed 0"}));
        }
    }
    ASSERT_FALSE(slide->IsMoving());
    EXPECT_TRUE(scene.Frame("Slide").empty()) << "at rest nothing is posted";
    EXPECT_TRUE(CallsOn("").empty()) << "no global parameters unless enabled";
}

TEST(MoverAudio, EmptyNamesTakeTheMotionTypesDefaultsAndSceneSetNamesAreKept) {
    struct Case {
        const char* name;
        MoverLimits::MotionType type;
        const char* sceneStart;
        const char* sceneSpeed;
        Calls firstFrame;
    };
    // An empty name stands for "use the default", and which default depends on the motion type:
    // dragger names for a slide, rotator names for a turn. A turning mover without limits posts an
    // angle where a slide posts a position.
    const Case cases[] = {
        {"slide",
         MoverLimits::MotionType::Translate,
         "",
         "",
         {"post dragger_default_A_start", "rtpc mover_position 0.5", "rtpc mover_speed 0"}},
        {"turn",
         MoverLimits::MotionType::Rotate,
         "",
         "",
         {"post rotator_default_A_start", "rtpc mover_angle 0", "rtpc mover_speed 0"}},
        {"scene-set",
         MoverLimits::MotionType::Translate,
         "lift_start",
         "lift_speed",
         {"post lift_start", "rtpc mover_position 0.5", "rtpc lift_speed 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundScene scene;
        // Every case uses the object name "Slide", even the rotating one, because the motion type
        // is set here and not by the helper.
        Mover* mover = scene.Slide([&](Mover& m) {
            m.limits.motionType = c.type;
            m.moverAudio.startEvent = c.sceneStart;
            m.moverAudio.speedParameter = c.sceneSpeed;
        });
        mover->StartInteraction();
        EXPECT_EQ(scene.Frame("Slide"), c.firstFrame);
        // No case sets the stop event, so the scene-set case shows that names are filled in one by
        // one: its own start event stays while the empty stop event takes the default.
        EXPECT_EQ(mover->moverAudio.stopEvent, c.type == MoverLimits::MotionType::Rotate
                                                   ? "rotator_default_A_stop"
                                                   : "dragger_default_A_stop");
    }
}

TEST(MoverAudio, AngleParameterWrapsIntoZeroTo360) {
    // Whole turns are added or taken away: -90 + 360 = 270, 450 - 360 = 90, and -450 + 720 = 270.
    // A full turn backwards is posted as 360, not 0, so both ends of the range can occur.
    const struct {
        float angle;
        float posted;
    } cases[] = {{-90.0f, 270.0f}, {-360.0f, 360.0f}, {450.0f, 90.0f}, {30.0f, 30.0f}, {-450.0f, 270.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        SoundScene scene;
        Mover* turn = scene.Turn();
        // Without a touch the move would count as scripted and post no angle at all.
        turn->StartInteraction();
        turn->rotator.SetRotationToAngle(c.angle);
        scene.world.Step();
        EXPECT_FLOAT_EQ(LastParameter("Turn", "mover_angle"), c.posted);
    }
}

TEST(MoverAudio, SpeedIsTheSlideRateOverMaxMoverSpeedClampedToOne) {
    // Half speed at 17.5 units per second puts full speed at 35. A rate of 70 would give 2 and is
    // clamped to 1, and -70 gives the same, so the sign is dropped before the clamp.
    const struct {
        float unitsPerSecond;
        float speed;
    } cases[] = {{17.5f, 0.5f}, {70.0f, 1.0f}, {-70.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitsPerSecond);
        SoundScene scene;
        Mover* slide = scene.Slide([](Mover& m) {
            // At 70 units per second the slide travels 70 * 20 / 64 = 21.875 units, so the limits
            // are set far out to keep them from cutting the motion short.
            m.limits.minDisplacement = -1000.0f;
            m.limits.maxDisplacement = 1000.0f;
        });
        slide->StartInteraction();
        for (int frame = 1; frame <= 20; ++frame) {  // past the 0.2 s rate window
            // Worked out from the frame number instead of being added up, so the steps stay equal
            // and the rate is constant over the whole window.
            slide->translator.SetDisplacement(c.unitsPerSecond * kFrame * static_cast<float>(frame));
            scene.world.Step();
        }
        EXPECT_NEAR(LastParameter("Slide", "mover_speed"), c.speed, 1e-4f);
    }
}

TEST(MoverAudio, DirectionSwitchIsSetFirstThenOnlyWhenTheSlideReverses) {
    SoundScene scene;
    Mover* slide = scene.Slide([](Mover& m) {
        m.moverAudio.sendChangeDirectionSwitch = true;
        m.limits.minDisplacement = -100.0f;
        m.limits.maxDisplacement = 100.0f;
    });
    slide->StartInteraction();
    Calls switches;
    float displacement = 0.0f;
    // Steps one frame per move and keeps only the switch calls, so the result lists the direction
    // changes of all 110 frames without the parameters in between.
    auto move = [&](float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            displacement += step;
            slide->translator.SetDisplacement(displacement);
            for (const std::string& call : scene.Frame("Slide"))
                if (call.rfind("switch", 0) == 0) switches.push_back(call);
        }
    };
    // The legs run from 0 to 3, back to -1 and up to 3 again, well inside the limits. The shortest
    // lasts 30 / 64 = 0.47 s, longer than the 0.2 s rate window, so each direction has fully
    // replaced the one before when the slide turns.
    move(0.1f, 30);
    move(-0.1f, 40);
    move(0.1f, 40);
    EXPECT_EQ(switches, (Calls{"switch mover_direction towards_max", "switch mover_direction towards_min",
                               "switch mover_direction towards_max"}));
}

TEST(MoverAudio, GlobalParametersMirrorEachParameterUnderTheirOwnNames) {
    SoundScene scene;
    Mover* turn = scene.Turn([](Mover& m) {
        // A limited rotation has a range to be placed in, so the mover posts a position besides
        // the angle: 45 in 0 to 180 gives 0.25.
        m.limits.limitRotation = true;
        m.limits.minAngle = 0.0f;
        m.limits.maxAngle = 180.0f;
        m.moverAudio.globalParameters = {true, "all_speed", "all_position", "all_angle"};
    });
    turn->StartInteraction();
    turn->rotator.SetRotationToAngle(45.0f);
    EXPECT_EQ(scene.Frame("Turn"), (Calls{"post rotator_default_A_start", "rtpc mover_angle 45",
                                          "rtpc mover_position 0.25", "rtpc mover_speed 0"}));
    // Read from the same frame as the calls above, since Frame clears the log only before it
    // steps. The values and their order must match; the names differ and no event is repeated
    // globally.
    EXPECT_EQ(CallsOn(""), (Calls{"rtpc all_angle 45", "rtpc all_position 0.25", "rtpc all_speed 0"}));
}

TEST(MoverAudio, ScriptedMovesMakeNoSound) {
    SoundScene scene;
    Mover* slide = scene.Slide();
    for (int frame = 1; frame <= 10; ++frame) {
        // The slide really moves, 0.2 units a frame, but no interaction was started, and that
        // alone keeps it silent.
        slide->translator.SetDisplacement(0.2f * static_cast<float>(frame));
        EXPECT_TRUE(scene.Frame("Slide").empty());
    }
}

TEST(MoverAudio, AZeroRangePostsPositionZeroInsteadOfNaN) {
    SoundScene scene;
    // Equal limits leave a range of 0, and dividing by it would give NaN or infinity.
    Mover* slide = scene.Slide([](Mover& m) { m.limits.minDisplacement = m.limits.maxDisplacement = 2.0f; });
    Mover* turn = scene.Turn([](Mover& m) {
        m.limits.limitRotation = true;
        m.limits.minAngle = m.limits.maxAngle = 90.0f;
    });
    slide->StartInteraction();
    turn->StartInteraction();
    // Both targets lie off their single allowed value, 3 against 2 and 45 against 90.
    slide->translator.SetDisplacement(3.0f);
    turn->rotator.SetRotationToAngle(45.0f);
    scene.world.Step();
    // This also proves that a position was posted, because LastParameter returns NaN when there
    // was none.
    EXPECT_EQ(LastParameter("Slide", "mover_position"), 0.0f);
    EXPECT_EQ(LastParameter("Turn", "mover_position"), 0.0f);
}

TEST(MoverAudio, AMutedMoverPostsNothingThroughTouchReleaseAndDisable) {
    SoundScene scene;
    Mover* slide = scene.Slide([](Mover& m) { m.moverAudio.mute = true; });
    slide->StartInteraction();
    scene.world.Step(3);
    slide->EndInteraction();
    // Waiting for the snap to end covers the place where a stop is normally posted; the second
    // touch then covers the other one, disabling while held.
    scene.StepUntilRest(*slide);
    slide->StartInteraction();
    scene.world.Step();
    slide->SetEnabled(false);
    scene.world.Step();
    // The log has not been cleared since the mover was added, so this one check covers every step
    // above.
    EXPECT_TRUE(CallsOn("Slide").empty());
}

TEST(MoverAudio, MutingARunningSoundEndsItOnceAndThenNothingMore) {
    SoundScene scene;
    Mover* slide = scene.Slide();
    slide->StartInteraction();
    scene.world.Step();
    slide->moverAudio.mute = true;
    // Muting must not simply cut off all posts, or a sound that had already started would go on
    // with nothing left to stop it.
    EXPECT_EQ(scene.Frame("Slide"), (Calls{"post dragger_default_A_stop", "rtpc mover_speed 0"}));
    EXPECT_TRUE(scene.Frame("Slide").empty());
    // No step follows, so this looks at the disable call alone, which can post a stop straight
    // away, as the next test shows.
    SoundEngine::Get().ClearLog();
    slide->SetEnabled(false);
    EXPECT_TRUE(CallsOn("Slide").empty()) << "no second stop when disabled while muted";
}

TEST(MoverAudio, DisablingAMoverThatWasJustMutedStillEndsItsSound) {
    SoundScene scene;
    Mover* slide = scene.Slide();
    slide->StartInteraction();
    scene.world.Step();
    SoundEngine::Get().ClearLog();
    slide->moverAudio.mute = true;
    slide->SetEnabled(false);  // before any tick could end it
    // The stop has to come from SetEnabled itself and despite the mute, because the mover gets no
    // further tick.
    EXPECT_EQ(CallsOn("Slide"), (Calls{"post dragger_default_A_stop", "rtpc mover_speed 0"}));
}

TEST(MoverAudio, ADestroyedMoverStopsItsSoundAndNeverReachesTheMiddlewareAgain) {
    SoundScene scene;
    Mover* slide = scene.Slide();
    // Taken while the object still exists, since the checks after the destruction can no longer
    // ask it.
    const auto slideId = slide->gameObject()->GetInstanceID();
    slide->StartInteraction();
    scene.world.Step();
    SoundEngine::Get().ClearLog();
    engine::Object::Destroy(slide->gameObject());
    scene.world.Step();
    EXPECT_EQ(CallsOn("Slide"), (Calls{"post dragger_default_A_stop", "rtpc mover_speed 0"}));

    SoundEngine::Get().ClearLog();
    // These calls act on the audio manager's objects in general, so an entry left behind by the
    // destroyed mover would show up as a call with its id.
    AudioEventManager::SetSendBus("Hall");
    AudioEventManager::SwitchSendBusOnGameObjects();
    AudioEventManager::ForceStopAllAudioObjects();
    scene.world.Step();
    for (const CallRecord& call : SoundEngine::Get().CallLog()) EXPECT_NE(call.objectId, slideId) << call;
    for (engine::GameObject* object : AudioEventManager::RegisteredObjects())
        EXPECT_NE(object->GetInstanceID(), slideId);
}

TEST(MoverAudioSlave, PlaysItsOwnSettingsForTheSourceMoverOnItsOwnObject) {
    SoundScene scene;
    Mover* slide = scene.Slide();
    auto* slave = scene.world.Spawn<MoverAudioSlave>("Speaker");
    // The settings are filled in after the spawn but before the first step, so the slave has its
    // source by the time it runs.
    slave->sourceMover = slide;
    slave->moverAudio.startEvent = "chain_start";
    slave->moverAudio.stopEvent = "chain_stop";
    scene.world.Step();

    slide->StartInteraction();
    scene.world.Step();
    // The log was not cleared after the first step, so the slave is also shown to post nothing
    // until the source is touched. The position is the slide's, but it is posted on the speaker.
    EXPECT_EQ(CallsOn("Speaker"),
              (Calls{"post chain_start", "rtpc mover_position 0.5", "rtpc mover_speed 0"}));
    EXPECT_EQ(CallsOn("Slide").front(), "post dragger_default_A_start") << "the mover keeps its own sound";

    SoundEngine::Get().ClearLog();
    // The slide is still held here, so the stop belongs to the slave alone and must leave the
    // mover's own sound running.
    slave->SetEnabled(false);
    EXPECT_EQ(CallsOn("Speaker"), (Calls{"post chain_stop", "rtpc mover_speed 0"}));
    EXPECT_TRUE(CallsOn("Slide").empty());
}

TEST(MoverAudioSlave, WithoutASourceMoverItSaysSoAndStaysSilent) {
    SoundScene scene;
    // Announced before the spawn, so the error is already expected whenever the slave logs it.
    scene.world.log().ExpectError("has no source mover");
    scene.world.Spawn<MoverAudioSlave>("Speaker");
    scene.world.Step(3);
    EXPECT_TRUE(CallsOn("Speaker").empty());
}
