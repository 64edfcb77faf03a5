// Time-driven motion: the oscillator, the offset cycle and the sine rocker are pure functions of game
// time after their start (tables of times at quarter-second frames); the constant rotator's pause,
// speed curve, axis order and spaces.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/mechanisms/objects/constant_rotator.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/mechanisms/objects/sin_rocker.h"
#include "game/mechanisms/objects/transform_offset_cycle.h"
#include "game/mechanisms/objects/transform_oscillator.h"
#include "testkit/game/mover_scene.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A quarter is exact in binary, so frame times add up without rounding and the tables can name
// them directly.
constexpr float kFrame = 0.25f;
// Three different non-zero values, so a swapped axis or a forgotten start position shows up.
constexpr Vector3 kStart{1.0f, 2.0f, 3.0f};

struct TimeScene {
    testkit::TestWorld world{kFrame};

    // Registered for every scene; the last test needs it to find the rotator's type by name.
    TimeScene() { RegisterObjectsTypes(); }
    template <class T>
    T* Spawn(const Vector3& localPosition = kStart) {
        engine::GameObject* parent = world.Create("Parent");
        // Moves the parent away from the origin, so that writing a world position where a local
        // one is meant would be off by 50.
        parent->transform()->SetPosition({50.0f, 0.0f, 0.0f});
        engine::GameObject* object = world.Create("Moving", parent);
        // Set before the component is added, so this is the position it finds when it starts.
        object->transform()->SetLocalPosition(localPosition);
        return object->AddComponent<T>();
    }
    /// Steps until the game time reads `time` (frames end on whole quarter seconds).
    void StepTo(float time) {
        while (engine::Time::time() < time - 1e-4f) world.Step();
    }
};

// Measures one angle between the two rotations instead of comparing components, so the tolerance
// is in degrees.
void ExpectRotationNear(const Quaternion& actual, const Quaternion& expected, float degrees = 0.05f) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, degrees);
}

}  // namespace

TEST(TransformOscillator, ItsLocalPositionIsAPureFunctionOfGameTime) {
    TimeScene scene;
    // Applied right after the component is added and before the next step, so the values are in
    // place when it first runs.
    const auto configure = [](TransformOscillator& oscillator) {
        oscillator.magnitude = {0.0f, 2.0f, 1.0f};
        oscillator.speed = engine::Mathf::PI / 2.0f;  // a period of 4 s
        oscillator.offset = 0.5f;
    };
    auto* early = scene.Spawn<TransformOscillator>();
    configure(*early);
    scene.StepTo(1.25f);
    // Joins at 1.25 s and is first stepped at 1.5 s. It must still match the early one at every
    // time in the table, so the phase has to come from the game time and not from the component's
    // own age.
    auto* late = scene.Spawn<TransformOscillator>();  // started later, in step from then on
    configure(*late);
    // For example, at 1.5 s the angle is 2 x pi / 2 = pi, whose sine is 0, and at 2.5 s it is 3 x
    // pi / 2, whose sine is -1.
    const struct {
        float time;
        float wave;  // sin((time + 0.5) x pi / 2)
    } frames[] = {{1.5f, 0.0f}, {2.5f, -1.0f}, {3.0f, -0.70710677f}, {4.5f, 1.0f}, {5.0f, 0.70710677f}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.time);
        // The early one has taken its start position by now. An oscillator that added to its
        // current position would carry this shift along; one that works from the stored start
        // overwrites it.
        early->transform()->SetLocalPosition({-9.0f, -9.0f, -9.0f});  // nothing carries over
        scene.StepTo(frame.time);
        for (const TransformOscillator* oscillator : {early, late})
            ExpectVectorNear(oscillator->transform()->localPosition(),
                             kStart + Vector3{0.0f, 2.0f, 1.0f} * frame.wave, 1e-4f);
    }
}

TEST(TransformOffsetCycle, IsAtStartPlusMagnitudeAtEachPeriodsEndsAndAtStartInItsMiddle) {
    TimeScene scene;
    auto* cycle = scene.Spawn<TransformOffsetCycle>();
    cycle->magnitude = {0.0f, 3.0f, 0.0f};
    // Despite its name the field acts as the length of a period in seconds: the table is back at
    // its peak at 2 s and 4 s.
    cycle->frequency = 2.0f;  // a period of 2 s
    // The values fit a straight fall and rise, |1 - 2 x phase|, where phase is the fraction of the
    // period gone by. At 2.25 s the phase is 0.125, which gives 0.75; at 1.5 s it is 0.75, which
    // gives 0.5.
    const struct {
        float time;
        float along;
    } frames[] = {{0.5f, 0.5f},   {1.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 1.0f},
                  {2.25f, 0.75f}, {3.0f, 0.0f}, {4.0f, 1.0f}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.time);
        scene.StepTo(frame.time);
        ExpectVectorNear(cycle->transform()->localPosition(),
                         kStart + Vector3{0.0f, 3.0f, 0.0f} * frame.along, 1e-4f);
    }

    auto* still = scene.Spawn<TransformOffsetCycle>();
    // A period of zero cannot be divided by; the object is expected to rest at its start.
    still->frequency = 0.0f;
    scene.world.Step(5);
    ExpectVectorNear(still->transform()->localPosition(), kStart);
}

TEST(SinRocker, ItsLocalAnglesAreAPureFunctionOfGameTimeAboutItsUnitAxis) {
    TimeScene scene;
    const Quaternion start = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    auto* rocker = scene.Spawn<SinRocker>();
    rocker->transform()->SetLocalRotation(start);
    // Used at its full length of 4, this axis would swing the object by 60 degrees instead of 15.
    rocker->axis = {0.0f, 0.0f, 4.0f};  // normalised before use
    rocker->frequency = engine::Mathf::PI;
    auto* flat = scene.Spawn<SinRocker>();
    // Normalising this tiny axis would turn it into a full swing about y. The rotation is expected
    // to stay at identity instead.
    flat->axis = {0.0f, 0.000001f, 0.0f};  // counts as no axis
    // The test sets no amplitude, so the 15 degrees come from the component itself. At 1.25 s,
    // sin(1.25 pi) = -0.7071, which gives -10.6066.
    const struct {
        float time;
        float z;  // 15 x sin(time x pi)
    } frames[] = {{0.5f, 15.0f}, {1.0f, 0.0f}, {1.25f, -10.606602f}, {1.5f, -15.0f}, {2.5f, 15.0f}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.time);
        scene.StepTo(frame.time);
        // The 30 degrees of yaw from the start stay in place while the swing goes into z.
        ExpectRotationNear(rocker->transform()->localRotation(), Quaternion::Euler(0.0f, 30.0f, frame.z));
        ExpectRotationNear(flat->transform()->localRotation(), Quaternion::identity);
    }
}

TEST(ConstantRotator, DoesNotTurnDuringItsStartingPauseThenTurnsAtFullSpeed) {
    TimeScene scene;
    auto* rotator = scene.Spawn<ConstantRotator>();
    // 90 degrees a second is 22.5 a frame. The pause of 2 s takes up frames 1 to 8, so frame 9
    // shows the first 22.5 and frame 12 shows 4 x 22.5 = 90. The time spent paused is not made up.
    rotator->YRotation = 90;
    rotator->startingPause = 2.0f;
    const struct {
        int frame;
        float yaw;
    } frames[] = {{1, 0.0f}, {4, 0.0f}, {8, 0.0f}, {9, 22.5f}, {12, 90.0f}};
    int stepped = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        // The table holds frame numbers counted from the start, so only the difference is stepped
        // and its rows must stay in ascending order.
        scene.world.Step(f.frame - stepped);
        stepped = f.frame;
        ExpectRotationNear(rotator->transform()->localRotation(), Quaternion::Euler(0.0f, f.yaw, 0.0f));
    }
}

TEST(ConstantRotator, TheSpeedCurveReadsTheTurnFromTheStartingAngleSymmetricAboutHalfATurn) {
    // The multiplier runs from 0.1 to 1.0, so a curve value of 0.5 gives 0.1 + 0.5 x 0.9 = 0.55.
    // For 300 to 30 the difference is -270, which becomes 90 after adding a turn, the same as a
    // plain quarter turn.
    const struct {
        float startingYaw;
        float currentYaw;
        float angleOffset;
        float multiplier;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.1f},      // the curve at 0: the minimum
        {0.0f, 90.0f, 0.0f, 0.55f},    // a quarter turn: the curve at 0.5
        {0.0f, 180.0f, 0.0f, 1.0f},    // half a turn: the maximum
        {0.0f, 270.0f, 0.0f, 0.55f},   // three quarters: back to 0.5
        {30.0f, 210.0f, 0.0f, 1.0f},   // measured from the starting angle
        {300.0f, 30.0f, 0.0f, 0.55f},  // a negative difference is brought up by a turn
        {0.0f, 0.0f, 360.0f, 0.1f},    // exactly a turn away stays at 360: x = 0
        {0.0f, 90.0f, 720.0f, 0.55f},  // two turns too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startingYaw) + " -> " + std::to_string(c.currentYaw));
        // A new scene for each case, because the starting angle is recorded when the component
        // starts.
        TimeScene scene;
        auto* rotator = scene.Spawn<ConstantRotator>();
        rotator->transform()->SetLocalRotation(Quaternion::Euler(0.0f, c.startingYaw, 0.0f));
        rotator->useSpeedMultiplierCurve = true;
        rotator->speedMultiplierAngleOffset = c.angleOffset;
        // One step starts the component, which records the yaw set above. The multiplier is then
        // asked for the given angle directly, so the object need not be turned to it.
        scene.world.Step();
        EXPECT_NEAR(rotator->startingAngleY(), c.startingYaw, 1e-3f);
        EXPECT_NEAR(rotator->GetSpeedMultiplier(c.currentYaw), c.multiplier, 1e-4f);
    }
}

TEST(ConstantRotator, ItsStepTurnsAboutZThenXThenYAboutTheParentsOrTheWorldsAxes) {
    for (bool localSpace : {true, false}) {
        SCOPED_TRACE(localSpace ? "local" : "world");
        TimeScene scene;
        auto* rotator = scene.Spawn<ConstantRotator>();
        engine::Transform* parent = rotator->transform()->parent();
        // Rolls the parent by a quarter turn, so that its axes and the world's differ. Without
        // this both modes would give the same result.
        parent->SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
        // A tilt at the start makes the order of multiplication matter: with the step on the left,
        // the turn is about the parent's or the world's axes and not about the object's own.
        const Quaternion initialLocal = Quaternion::Euler(10.0f, 0.0f, 0.0f);
        rotator->transform()->SetLocalRotation(initialLocal);
        const Quaternion initialWorld = rotator->transform()->rotation();
        rotator->XRotation = 40;
        rotator->ZRotation = 80;
        rotator->localSpace = localSpace;
        scene.world.Step();
        // One quarter-second frame: 10 degrees about x after 20 about z.
        const Quaternion step =
            Quaternion::AngleAxis(10.0f, Vector3::right) * Quaternion::AngleAxis(20.0f, Vector3::forward);
        if (localSpace) {
            ExpectRotationNear(rotator->transform()->localRotation(), step * initialLocal);
        } else {
            ExpectRotationNear(rotator->transform()->rotation(), step * initialWorld);
        }
    }
}

TEST(ConstantRotator, SceneLogicStopsAndStartsItByName) {
    TimeScene scene;
    auto* rotator = scene.Spawn<ConstantRotator>();
    rotator->YRotation = 40;
    scene.world.Step();
    const engine::TypeInfo* type = engine::TypeRegistry::Find("ConstantRotator");
    ASSERT_NE(type, nullptr);
    // Called through the type's registered method name with no arguments, so renaming the method
    // or leaving it unregistered breaks this.
    ASSERT_TRUE(type->Invoke("StopRotation", rotator, {}));
    EXPECT_FALSE(rotator->enabled());
    const Quaternion stopped = rotator->transform()->localRotation();
    scene.world.Step(4);
    ExpectRotationNear(rotator->transform()->localRotation(), stopped);
    ASSERT_TRUE(type->Invoke("StartRotation", rotator, {}));
    EXPECT_TRUE(rotator->enabled());
    // One frame at 40 degrees a second adds 10 degrees. The four frames spent stopped must not be
    // caught up.
    scene.world.Step();
    ExpectRotationNear(rotator->transform()->localRotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f) * stopped);
}
