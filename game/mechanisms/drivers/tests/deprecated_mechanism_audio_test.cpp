// The older mechanism sound, read from the middleware's ordered call record: interaction events and
// the position while touched, movement events and the speed from the actuator's real motion (in the
// late step for linear actuators, in the fixed step for physics ones), the rotator's wrapped angle and
// position, and the global mirror of one dragger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "game/mechanisms/drivers/deprecated_dragger_audio.h"
#include "game/mechanisms/drivers/deprecated_dragger_global_audio.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_audio.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/older_driver_scene.h"

namespace {

using engine::Quaternion;
using engine::TouchPhase;
using engine::Vector3;
using inputtest::Pixel;
using olddrivers::OlderDriverScene;
using platform::audio::CallKind;
using platform::audio::SoundEngine;
using Calls = std::vector<std::string>;

/// Events and parameters sent on the object (or, for "", globally) since the last Take, as
/// "event name" and "name=value".
struct SoundLog {
    // Index of the first record entry not yet looked at. It starts at 0, so the first Take also
    // returns whatever the record already holds; the fixtures make one such call and drop its
    // result.
    std::size_t seen = 0;

    // Reads forward from the last position and keeps the order of the calls, so a comparison
    // checks the sequence as well as the contents. Entries of other objects are passed over but
    // still count as seen, so one log cannot return to them later under another name.
    Calls Take(const std::string& objectName) {
        Calls out;
        const auto& log = SoundEngine::Get().CallLog();
        for (; seen < log.size(); ++seen) {
            const auto& call = log[seen];
            if (call.objectName != objectName) continue;
            if (call.kind == CallKind::PostEvent) out.push_back(call.name);
            if (call.kind == CallKind::SetRTPCValue) out.push_back(call.name + "=" + Number(call.value));
        }
        return out;
    }
    static std::string Number(float value) {
        char text[32];
        // "%g" keeps six significant digits and drops trailing zeros, so the float nearest to 0.85
        // prints as "0.85" and the expected calls can be written as plain text.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
};

// Each event and parameter gets a name of its own, so that the record shows which one was sent.
void NameSounds(DEPRECATED_DraggerAudio& audio) {
    audio.interactionStartEvent = "grab";
    audio.interactionStopEvent = "let_go";
    audio.movementStartEvent = "slide_start";
    audio.movementStopEvent = "slide_stop";
    audio.speedParameter = "speed";
    audio.positionParameter = "position";
}

/// A slide 0..4 along x with its sound beside its touch driver.
template <class Moved>
struct SoundSlide : OlderDriverScene {
    olddrivers::Rig<DEPRECATED_DraggerDriver, Moved> slide;
    DEPRECATED_DraggerTouchDriver* touch = nullptr;
    DEPRECATED_DraggerAudio* audio = nullptr;
    SoundLog sounds;

    // The parts are built before the first step so that the sound finds its touch driver and
    // actuator when it starts; muting must be set by then too. What that step sends is then taken
    // and dropped, so a test sees only its own calls.
    explicit SoundSlide(bool mute = false) : OlderDriverScene(0.02f) {
        slide = this->template AddRig<DEPRECATED_DraggerDriver, Moved>(
            "Slide", Vector3::zero, nullptr,
            [](DEPRECATED_DraggerDriver& d, Moved&) { d.maxDisplacement = 4.0f; });
        touch = AddTouch<DEPRECATED_DraggerTouchDriver>(slide);
        audio = slide.object->template AddComponent<DEPRECATED_DraggerAudio>();
        NameSounds(*audio);
        audio->mute = mute;
        scene.StartInput();
        scene.world.Step();
        sounds.Take("Slide");
    }
};

// Follows one whole touch. The positions are fractions of the range: a move of one unit on a slide
// of 4 gives 1 / 4 = 0.25.
TEST(DEPRECATED_DraggerAudio, ATouchPostsItsStartAndPositionTogetherAndItsEndWithoutAPosition) {
    SoundSlide<DEPRECATED_DraggerLinearActuator> s;
    EXPECT_FALSE(s.audio->isPhysicsActuator());
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_EQ(s.sounds.Take("Slide"), (Calls{"grab", "position=0"}));
    EXPECT_TRUE(s.audio->interactionActive());
    s.scene.Touch(TouchPhase::Moved, Pixel(1.0f, 0.0f));
    // The position follows the driver; the linear block jumped a unit in that frame.
    EXPECT_EQ(s.sounds.Take("Slide"), (Calls{"position=0.25", "slide_start", "speed=0.85"}));
    // The finger lifts where it was, so the block is still in this frame: the end of the touch and
    // the end of the movement are posted together, with neither a position nor a speed.
    s.scene.Touch(TouchPhase::Ended, Pixel(1.0f, 0.0f));
    EXPECT_EQ(s.sounds.Take("Slide"), (Calls{"let_go", "slide_stop"}));
    EXPECT_FALSE(s.audio->interactionActive());
    EXPECT_FALSE(s.audio->movementActive());
}

TEST(DEPRECATED_DraggerAudio, LinearSpeedIsTheDistancePerUpdateTimesItsMultiplierClampedToOne) {
    const struct {
        float move;
        float speed;
        bool starts;
    } cases[] = {{2.0f, 1.0f, true}, {0.5f, 0.425f, true}, {0.0001f, 0.000085f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        // A new scene for each case, so that each starts from rest and no stop from the case
        // before gets into the record.
        SoundSlide<DEPRECATED_DraggerLinearActuator> s;
        s.slide.driver->ForceDisplacement(c.move);
        s.scene.world.Step();
        EXPECT_NEAR(s.audio->currentSpeed(), c.speed, 1e-7f);
        EXPECT_EQ(s.audio->movementActive(), c.starts);
        const Calls expected =
            c.starts ? Calls{"slide_start", "speed=" + SoundLog::Number(c.speed)} : Calls{};
        EXPECT_EQ(s.sounds.Take("Slide"), expected);
    }
}

TEST(DEPRECATED_DraggerAudio, AStopIsPostedInTheFirstStillUpdateWithoutASpeed) {
    SoundSlide<DEPRECATED_DraggerLinearActuator> s;
    s.slide.driver->ForceDisplacement(1.0f);
    s.scene.world.Step();
    // Moving on from 1 to 1.5 covers half a unit, so the speed falls to 0.5 * 0.85 = 0.425. No
    // second start is posted, because the movement has not been interrupted.
    s.slide.driver->ForceDisplacement(1.5f);
    s.scene.world.Step();
    EXPECT_EQ(s.sounds.Take("Slide"), (Calls{"slide_start", "speed=0.85", "speed=0.425"}));
    s.scene.world.Step();
    EXPECT_EQ(s.sounds.Take("Slide"), Calls{"slide_stop"});
    // The stop is posted on the change from moving to still, so further still updates add nothing.
    s.scene.world.Step(3);
    EXPECT_EQ(s.sounds.Take("Slide"), Calls{});
}

// The two kinds of actuator differ because their motion is measured in different steps. Muting
// holds back the late step, which handles touches and positions and also the speed of linear
// actuators; the fixed step, which measures physics ones, carries on.
TEST(DEPRECATED_DraggerAudio, MutingSilencesTheLateStepButNotAPhysicsActuatorsFixedStep) {
    {
        SoundSlide<DEPRECATED_DraggerPhysicsActuator> s(true);
        EXPECT_TRUE(s.audio->isPhysicsActuator());
        s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        s.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));
        s.scene.world.Step(3);
        const Calls calls = s.sounds.Take("Slide");
        // Asserted rather than expected, because the entries are indexed below.
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls[0], "slide_start");
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix. Any grab, position or stop among the calls would fail here.
        for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].rfind("speed=", 0), 0u) << calls[i];
        EXPECT_FALSE(s.audio->interactionActive()) << "the touch is not followed";
    }
    // The same touch on a linear slide: touch, position and speed all belong to the late step, so
    // a muted sound leaves no call at all.
    SoundSlide<DEPRECATED_DraggerLinearActuator> s(true);
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));
    s.scene.Touch(TouchPhase::Ended, Pixel(2.0f, 0.0f));
    EXPECT_EQ(s.sounds.Take("Slide"), Calls{});
}

TEST(DEPRECATED_DraggerAudio, AnEmptyRangeGivesPositionZero) {
    OlderDriverScene s;
    auto slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
        "Slide", Vector3::zero, nullptr,
        [](DEPRECATED_DraggerDriver& d, DEPRECATED_DraggerLinearActuator&) { d.maxDisplacement = 0.0f; });
    s.AddTouch<DEPRECATED_DraggerTouchDriver>(slide);
    auto* audio = slide.object->AddComponent<DEPRECATED_DraggerAudio>();
    s.scene.world.Step();
    // Called by hand to reach the division by the range directly. Zero over zero would give NaN,
    // which fails the exact comparison.
    audio->PositionUpdate();
    EXPECT_EQ(audio->positionNormalised(), 0.0f);
}

TEST(OlderMechanismAudio, WithoutATouchDriverTheyNameItAndStaySilent) {
    OlderDriverScene s;
    s.scene.world.log().ExpectError("has no DEPRECATED_DraggerTouchDriver");
    s.scene.world.log().ExpectError("has no DEPRECATED_RotatorTouchDriver");
    s.scene.world.log().ExpectError("has no draggerAudio");
    // Each component is alone on its object, so none finds what it depends on.
    s.scene.world.Spawn<DEPRECATED_DraggerAudio>("Slide");
    s.scene.world.Spawn<DEPRECATED_RotatorAudio>("Wheel");
    s.scene.world.Spawn<DEPRECATED_DraggerGlobalAudio>("Mirror");
    // Several steps are run so that a message repeated in each of them would push the count beyond
    // two.
    s.scene.world.Step(3);
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "stays silent"), 2);
}

/// A wheel about +z with its sound beside its touch driver.
struct SoundWheel : OlderDriverScene {
    olddrivers::Rig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator> wheel;
    DEPRECATED_RotatorAudio* audio = nullptr;
    SoundLog sounds;

    // The touch driver is needed although no test touches the wheel, because the sound stays
    // silent without one. Input is not started for the same reason: the tests turn the driver
    // directly. As with the slide, the calls of the first step are dropped.
    SoundWheel() {
        wheel = AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>(
            "Wheel", Vector3::zero, nullptr,
            [](DEPRECATED_RotatorDriver& d, DEPRECATED_RotatorLinearActuator&) {
                d.axis = Vector3::forward;
            });
        AddTouch<DEPRECATED_RotatorTouchDriver>(wheel, {3.0f, 3.0f, 1.0f});
        audio = wheel.object->AddComponent<DEPRECATED_RotatorAudio>();
        audio->interactionStartEvent = "grab";
        audio->rotationStartEvent = "turn_start";
        audio->rotationStopEvent = "turn_stop";
        audio->speedParameter = "speed";
        audio->positionParameter = "position";
        audio->angleParameter = "angle";
        scene.world.Step();
        sounds.Take("Wheel");
    }
};

// Without limits the position is the wrapped angle over a full turn: -90 becomes 270, and 270 /
// 360 = 0.75. A turn of -360 wraps to 360 and not to 0, so its position is 1. With limits it is
// the share of the range: 45 of 90 gives 0.5, and -45 gives -0.5, which is not clamped.
TEST(DEPRECATED_RotatorAudio, ReportsTheWrappedAngleAndItsPositionInTheLimitsOrInATurn) {
    SoundWheel w;
    const struct {
        float angle;
        bool limits;
        float wrapped, position;
    } cases[] = {
        {-90.0f, false, 270.0f, 0.75f}, {-360.0f, false, 360.0f, 1.0f}, {450.0f, false, 90.0f, 0.25f},
        {45.0f, true, 45.0f, 0.5f},     {-45.0f, true, 315.0f, -0.5f},  // the position comes from the raw
                                                                        // angle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        w.wheel.driver->limitRotation = c.limits;
        w.wheel.driver->minimumLimit = 0.0f;
        w.wheel.driver->maximumLimit = 90.0f;
        // Only the driver's value is set, and no step is run, so the wheel's body does not turn
        // and no movement event or speed can mix with the two parameters checked here.
        w.wheel.driver->currentAngle(c.angle);
        w.audio->PositionUpdate();
        EXPECT_EQ(w.audio->currentAngle(), c.wrapped);
        EXPECT_EQ(w.audio->positionNormalised(), c.position);
        EXPECT_EQ(w.sounds.Take("Wheel"), (Calls{"angle=" + SoundLog::Number(c.wrapped),
                                                 "position=" + SoundLog::Number(c.position)}));
    }
    // Equal limits leave one position.
    w.wheel.driver->limitRotation = true;
    // Both limits are now 0 while the angle is still -45 from the last case, so the range to
    // divide by is empty.
    w.wheel.driver->maximumLimit = 0.0f;
    w.audio->PositionUpdate();
    EXPECT_EQ(w.audio->positionNormalised(), 0.0f);
}

TEST(DEPRECATED_RotatorAudio, SpeedIsTheAngleTurnedPerUpdateTimesItsMultiplier) {
    SoundWheel w;
    w.wheel.driver->ForceCurrentAngle(10.0f);
    w.scene.world.Step();
    // The measured speed is kept for the text comparison below. It only has to lie near 10 * 0.075
    // = 0.75, so its printed form may differ from "0.75".
    const float turnedTen = w.audio->currentSpeed();
    EXPECT_NEAR(turnedTen, 0.75f, 1e-4f);
    EXPECT_TRUE(w.audio->movementActive());
    // 0.1 degrees: the rotations' dot product is above 0.999999, so they count as the same.
    w.wheel.driver->ForceCurrentAngle(10.1f);
    // The dot product of two rotations is the cosine of half the angle between them: for 0.1
    // degrees that is cos(0.05), about 0.9999996. The limit of 0.999999 is reached at about 0.16
    // degrees, so slower turning than that per update counts as standing still and ends the
    // movement.
    w.scene.world.Step();
    EXPECT_EQ(w.audio->currentSpeed(), 0.0f);
    EXPECT_FALSE(w.audio->movementActive());
    const Calls calls = w.sounds.Take("Wheel");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "turn_start");
    EXPECT_EQ(calls[1], "speed=" + SoundLog::Number(turnedTen));
    EXPECT_EQ(calls[2], "turn_stop");
    // The angle between two rotations carries no sign, so a turn of -90 gives 90, and it holds for
    // any axis, here up instead of the wheel's forward.
    EXPECT_EQ(DEPRECATED_RotatorAudio::AngleBetween(Quaternion::identity,
                                                    Quaternion::AngleAxis(-90.0f, Vector3::up)),
              90.0f);
}

// The mirror sends its dragger's values without an object, which the record shows as an empty
// object name. It must send the speed in the step in which the dragger measures it: the late step
// for linear actuators, the fixed step for physics ones.
TEST(DEPRECATED_DraggerGlobalAudio, MirrorsPositionAndSpeedInTheStepItsDraggerMeasuresIn) {
    for (const bool physics : {false, true}) {
        SCOPED_TRACE(physics ? "physics" : "linear");
        OlderDriverScene s(1.0f / 60.0f);
        DEPRECATED_DraggerAudio* audio = nullptr;
        // Generic because the two rigs differ in type. Returning the driver gives both branches of
        // the choice below the same type, and only the chosen branch runs, so only one slide is
        // created.
        auto build = [&](auto rig) {
            s.AddTouch<DEPRECATED_DraggerTouchDriver>(rig);
            audio = rig.object->template AddComponent<DEPRECATED_DraggerAudio>();
            NameSounds(*audio);
            return rig.driver;
        };
        DEPRECATED_DraggerDriver* driver =
            physics ? build(s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerPhysicsActuator>("Slide"))
                    : build(s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>("Slide"));
        auto* mirror = s.scene.world.Spawn<DEPRECATED_DraggerGlobalAudio>("Mirror");
        // Set before the first step, since a mirror without a dragger sound reports an error.
        mirror->draggerAudio = audio;
        mirror->positionParameter = "global_position";
        mirror->speedParameter = "global_speed";
        s.scene.StartInput();
        s.scene.world.Step();
        SoundLog sounds;
        sounds.Take("");

        s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        EXPECT_EQ(sounds.Take(""), Calls{"global_position=0"});
        s.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));
        // A linear block has already moved in the touch frame, but a physics body needs some steps
        // before it counts as moving.
        if (physics) s.scene.world.Step(3);
        ASSERT_TRUE(audio->movementActive());
        EXPECT_NEAR(driver->currentDisplacement(), 2.0f, 1e-4f);
        // Drops what the steps above sent, so that the calls made by hand below stand alone in the
        // record.
        sounds.Take("");
        // By hand, to see which step sends the speed.
        const std::string speed = "global_speed=" + SoundLog::Number(audio->currentSpeed());
        // The position goes out in the late step for both kinds. The slide keeps its default range
        // here, and a displacement of 2 giving 0.4 corresponds to a range of 5.
        mirror->LateUpdate();
        EXPECT_EQ(sounds.Take(""),
                  physics ? Calls{"global_position=0.4"} : (Calls{"global_position=0.4", speed}));
        // Only a physics slide's speed is left for the fixed step. For a linear one nothing may
        // follow, or its speed would be sent twice.
        mirror->FixedUpdate();
        EXPECT_EQ(sounds.Take(""), physics ? Calls{speed} : Calls{});
    }
}

}  // namespace
