// The older geared drivers: a geared slider folding its input back and forth between its limits, a
// geared wheel turning in proportion, chains, the lag of an input's actuator, forcing at checkpoints,
// the editor's add step, and the inputs that yield nothing (none, a loop, an empty range).

#include <gtest/gtest.h>

#include <cmath>

#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "game/mechanisms/drivers/interactable_util.h"
#include "testkit/game/older_driver_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using olddrivers::OlderDriverScene;
using olddrivers::Rig;

/// The turn of the rotation about +z, in degrees within (-180, 180].
float AngleAboutZ(Quaternion q) {
    // Reduces a rotation to one signed number that can be compared with a driver's angle. The axis
    // decides the sign, since the same turn can come back as an angle about +z or about -z: 90
    // degrees about -z gives -90, and 270 degrees about +z gives 270 - 360 = -90. It only makes
    // sense for rotations about z, which is why the wheels here use the forward axis.
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    if (axis.z < 0.0f) angle = -angle;
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

// The input for the slide tests, generic in its actuator so that one helper serves both the linear
// and the physics kind. The limits of -10 and 10 leave room for all the displacements given below,
// from -3 to 5.5, so any folding seen comes from the geared slide and not from the input's own
// range.
template <class Moved>
Rig<DEPRECATED_DraggerDriver, Moved> AddInputSlide(OlderDriverScene& s) {
    return s.AddRig<DEPRECATED_DraggerDriver, Moved>("Input", Vector3::zero, nullptr,
                                                     [](DEPRECATED_DraggerDriver& d, Moved&) {
                                                         d.minDisplacement = -10.0f;
                                                         d.maxDisplacement = 10.0f;
                                                     });
}

// The wheel counterpart of the input slide. Its axis must stay forward (+z), or AngleAboutZ could
// not read back its rotation.
template <class Moved>
Rig<DEPRECATED_RotatorDriver, Moved> AddInputWheel(OlderDriverScene& s) {
    return s.AddRig<DEPRECATED_RotatorDriver, Moved>(
        "Input", Vector3::zero, nullptr,
        [](DEPRECATED_RotatorDriver& d, Moved&) { d.axis = Vector3::forward; });
}

// Builds a geared slide on an input that must already exist, because the pointers are stored as
// they are given. The driver and its actuator are passed separately: the driver supplies the
// value, the actuator how far the object has really come.
Rig<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerLinearActuator> AddGearedSlide(
    OlderDriverScene& s, const DEPRECATED_Driver* input, const Actuator* inputActuator, float min, float max,
    float multiplier) {
    return s.AddRig<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerLinearActuator>(
        "Geared", {0.0f, 5.0f, 0.0f}, nullptr,
        [&](DEPRECATED_DraggerGearedDriver& d, DEPRECATED_DraggerLinearActuator&) {
            d.minDisplacement = min;
            d.maxDisplacement = max;
            d.gearedMultiplier = multiplier;
            // The parameters are const but the driver's fields hold mutable pointers, hence the
            // casts.
            d.inputDriver = const_cast<DEPRECATED_Driver*>(input);
            d.inputActuator = const_cast<Actuator*>(inputActuator);
        });
}

// The wheel counterpart of the geared slide. A null input is accepted, and the loop test relies on
// that to build its first wheel before the second exists.
Rig<DEPRECATED_RotatorGearedDriver, DEPRECATED_RotatorLinearActuator> AddGearedWheel(OlderDriverScene& s,
                                                                                     DEPRECATED_Driver* input,
                                                                                     Actuator* inputActuator,
                                                                                     float multiplier) {
    return s.AddRig<DEPRECATED_RotatorGearedDriver, DEPRECATED_RotatorLinearActuator>(
        "Geared", {0.0f, 5.0f, 0.0f}, nullptr,
        [&](DEPRECATED_RotatorGearedDriver& d, DEPRECATED_RotatorLinearActuator&) {
            d.axis = Vector3::forward;
            d.gearMultiplier = multiplier;
            d.inputDriver = input;
            d.inputActuator = inputActuator;
        });
}

// The fold repeats every 2 * (max - min) = 4 units of input: the first half runs up and the second
// half back. So 3 gives 4 - 3 = 1, 5.5 is 1.5 into the next period and gives 1.5, and -1 counts as
// 3 and also gives 1.
TEST(DEPRECATED_DraggerGearedDriver, RunsBackAndForthBetweenItsLimitsAsItsInputKeepsGoing) {
    OlderDriverScene s;
    auto input = AddInputSlide<DEPRECATED_DraggerLinearActuator>(s);
    auto geared = AddGearedSlide(s, input.driver, input.actuator, 0.0f, 2.0f, 1.0f);
    const struct {
        float input, output;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 2.0f},  {3.0f, 1.0f}, {4.0f, 0.0f},
                 {5.5f, 1.5f}, {-1.0f, 1.0f}, {-3.0f, 1.0f}};
    // All cases run on one rig, in jumps forwards and backwards, so the output must depend on the
    // input's present value and not on the way it got there.
    for (const auto& c : cases) {
        input.driver->ForceDisplacement(c.input);
        s.scene.world.Step();
        EXPECT_NEAR(geared.driver->currentDisplacement(), c.output, 1e-5f) << "input " << c.input;
        EXPECT_NEAR(geared.body()->localPosition().x, c.output, 1e-5f) << "input " << c.input;
    }
}

// With equal limits the folding period is zero, and a plain remainder would produce NaN. The exact
// comparisons would fail on that, since NaN equals nothing.
TEST(DEPRECATED_DraggerGearedDriver, AnEmptyRangeHoldsItAtItsLowerLimit) {
    OlderDriverScene s;
    auto input = AddInputSlide<DEPRECATED_DraggerLinearActuator>(s);
    auto geared = AddGearedSlide(s, input.driver, input.actuator, 0.0f, 0.0f, 1.0f);
    input.driver->ForceDisplacement(3.3f);
    s.scene.world.Step();
    EXPECT_EQ(geared.driver->currentDisplacement(), 0.0f);
    // The rig was added at (0, 5, 0), yet zero is expected: the body's local position counts only
    // its own displacement, not where the rig stands.
    EXPECT_EQ(geared.body()->localPosition(), Vector3::zero);
}

// Three wheels hang on one input: two read it directly and the third reads the doubled wheel, so
// its ratio to the input is 2 * 3 = 6.
TEST(DEPRECATED_RotatorGearedDriver, TurnsInProportionAndChainsMultiply) {
    OlderDriverScene s;
    auto input = AddInputWheel<DEPRECATED_RotatorLinearActuator>(s);
    auto half = AddGearedWheel(s, input.driver, input.actuator, 0.5f);
    auto doubled = AddGearedWheel(s, input.driver, input.actuator, 2.0f);
    auto sixfold = AddGearedWheel(s, doubled.driver, doubled.actuator, 3.0f);
    input.driver->ForceCurrentAngle(180.0f);
    s.scene.world.Step();
    EXPECT_NEAR(half.driver->GetOutputAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(AngleAboutZ(half.actuator->GetTargetOrientation()), 90.0f, 1e-3f);
    // The angle is lowered before the chain is checked. At 180 the sixfold wheel would stand at
    // 1080 degrees, three whole turns, and its rotation could not be told from no turn at all. At
    // 10 it stands at 60, and a single step must carry the value through both gears.
    input.driver->ForceCurrentAngle(10.0f);
    s.scene.world.Step();
    EXPECT_NEAR(sixfold.driver->GetOutputAngle(), 60.0f, 1e-3f);
    EXPECT_NEAR(AngleAboutZ(sixfold.body()->localRotation()), 60.0f, 1e-3f);
    // A geared wheel can drive a geared slide: a turn yields one unit.
    auto slide = AddGearedSlide(s, doubled.driver, doubled.actuator, 0.0f, 5.0f, 1.0f);
    s.scene.world.Step();
    // The doubled wheel stands at 10 * 2 = 20 degrees, so the slide moves 20 / 360, about 0.056,
    // far below its limit of 5 and therefore not folded.
    EXPECT_NEAR(slide.driver->currentDisplacement(), 20.0f / 360.0f, 1e-5f);
}

TEST(OlderGearedDrivers, FollowAPhysicsInputsActualProgressAndALinearOneAtOnce) {
    for (const bool physics : {true, false}) {
        SCOPED_TRACE(physics ? "physics input" : "linear input");
        OlderDriverScene s(0.02f);
        // The rigs are typed on the base actuators so that the checks below can be shared. The
        // helpers return rigs of other types, so each branch copies the three pointers one by one.
        Rig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerActuator> slide;
        Rig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorActuator> wheel;
        if (physics) {
            auto p = AddInputSlide<DEPRECATED_DraggerPhysicsActuator>(s);
            slide = {p.object, p.driver, p.actuator};
            auto w = AddInputWheel<DEPRECATED_RotatorPhysicsActuator>(s);
            wheel = {w.object, w.driver, w.actuator};
        } else {
            auto p = AddInputSlide<DEPRECATED_DraggerLinearActuator>(s);
            slide = {p.object, p.driver, p.actuator};
            auto w = AddInputWheel<DEPRECATED_RotatorLinearActuator>(s);
            wheel = {w.object, w.driver, w.actuator};
        }
        // The range -10 to 10 and the ratio of 1 let the geared values be compared directly with
        // the input's own position and angle.
        auto slideOut = AddGearedSlide(s, slide.driver, slide.actuator, -10.0f, 10.0f, 1.0f);
        auto wheelOut = AddGearedWheel(s, wheel.driver, wheel.actuator, 1.0f);
        // As a finger would: the value set, the target pushed.
        slide.driver->currentDisplacement(3.0f);
        // The driver's value is already 3 here while a physics body still has to travel there.
        // That gap between value and body is what the geared drivers have to take into account.
        slide.driver->SetActuatorTargetPosition(slide.driver->CalculateLocalPositionFromDisplacement(3.0f));
        wheel.driver->currentAngle(90.0f);
        wheel.driver->SetActuatorTargetOrientation(wheel.driver->CalculateLocalOrientationFromAngle(90.0f));
        s.scene.world.Step();
        const float slid = slideOut.driver->currentDisplacement();
        const float turned = wheelOut.driver->GetOutputAngle();
        // After one step a physics input is still on its way. The geared output must match the
        // body, and the strict bounds prove that it has left 0 without having reached the final
        // value.
        if (physics) {
            EXPECT_NEAR(slid, slide.body()->localPosition().x, 1e-4f);
            EXPECT_GT(slid, 0.0f);
            EXPECT_LT(slid, 3.0f);
            EXPECT_NEAR(turned, AngleAboutZ(wheel.body()->localRotation()), 1e-2f);
            EXPECT_GT(turned, 0.0f);
            EXPECT_LT(turned, 90.0f);
        } else {
            EXPECT_NEAR(slid, 3.0f, 1e-5f);
            EXPECT_NEAR(turned, 90.0f, 1e-3f);
        }
        // Given time to arrive, the physics input ends at the same values as the linear one, so
        // the lag is only temporary.
        s.scene.world.Step(100);
        EXPECT_NEAR(slideOut.driver->currentDisplacement(), 3.0f, 1e-5f);
        EXPECT_NEAR(wheelOut.driver->GetOutputAngle(), 90.0f, 1e-3f);
    }
}

// No step is run here, so the slide's driver says 3 while its physics body is still at 0. Each
// call below shows which of the two was used.
TEST(OlderGearedDrivers, AnInputWithoutAnActuatorOfItsKindHasNoLag) {
    OlderDriverScene s(0.02f);
    auto input = AddInputSlide<DEPRECATED_DraggerPhysicsActuator>(s);
    input.driver->currentDisplacement(3.0f);
    input.driver->SetActuatorTargetPosition(input.driver->CalculateLocalPositionFromDisplacement(3.0f));
    auto wheel = AddInputWheel<DEPRECATED_RotatorLinearActuator>(s);
    // Without an actuator the driver's value counts in full: 3 * 2 = 6. The wheel's actuator
    // cannot measure a slide and is ignored with the same result, while the slide's own actuator
    // reports no progress and gives 0.
    EXPECT_EQ(InteractableUtil::CalculateOutputForGearedDriver(input.driver, nullptr, 2.0f), 6.0f);
    EXPECT_EQ(InteractableUtil::CalculateOutputForGearedDriver(input.driver, wheel.actuator, 2.0f), 6.0f);
    EXPECT_EQ(InteractableUtil::CalculateOutputForGearedDriver(input.driver, input.actuator, 2.0f), 0.0f)
        << "its own actuator has not moved yet";
    EXPECT_EQ(InteractableUtil::CalculateOutputForGearedDriver(nullptr, nullptr, 2.0f), 0.0f);
}

// Two angles are kept apart: GetOutputAngle is worked out from the input, while currentAngle is
// stored and changes only when the geared object is forced.
TEST(DEPRECATED_RotatorGearedDriver, KeepsItsForcedAngleWhileItTurnsAndForcingStoresTheAngle) {
    OlderDriverScene s;
    auto input = AddInputWheel<DEPRECATED_RotatorLinearActuator>(s);
    auto geared = AddGearedWheel(s, input.driver, input.actuator, 0.5f);
    input.driver->ForceCurrentAngle(90.0f);
    s.scene.world.Step();
    EXPECT_NEAR(AngleAboutZ(geared.body()->localRotation()), 45.0f, 1e-3f);
    EXPECT_EQ(geared.driver->currentAngle(), 0.0f) << "turning does not write it";

    input.driver->ForceCurrentAngle(180.0f);
    // No step separates this from the new input angle, so the force itself must read the input,
    // store 180 * 0.5 = 90 and turn the body.
    geared.driver->ForceGearedObjectTarget();
    EXPECT_NEAR(geared.driver->currentAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(AngleAboutZ(geared.body()->localRotation()), 90.0f, 1e-3f);
    input.driver->ForceCurrentAngle(0.0f);
    s.scene.world.Step();
    EXPECT_NEAR(geared.driver->currentAngle(), 90.0f, 1e-3f) << "kept until the next force";
}

// A physics actuator is used on purpose, since it would otherwise need several steps to arrive. No
// step runs at all, so both the body and its target must be set by the force; a target left behind
// would draw the body away again.
TEST(DEPRECATED_DraggerGearedDriver, ForcingMovesTheActuatorAtOnce) {
    OlderDriverScene s(0.02f);
    auto input = AddInputSlide<DEPRECATED_DraggerLinearActuator>(s);
    auto geared = s.AddRig<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerPhysicsActuator>(
        "Geared", Vector3::zero, nullptr,
        [&](DEPRECATED_DraggerGearedDriver& d, DEPRECATED_DraggerPhysicsActuator&) {
            d.maxDisplacement = 4.0f;
            d.inputDriver = input.driver;
            d.inputActuator = input.actuator;
        });
    input.driver->ForceDisplacement(3.0f);
    geared.driver->ForceGearedObjectTarget();
    EXPECT_EQ(geared.driver->currentDisplacement(), 3.0f);
    EXPECT_EQ(geared.body()->localPosition(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(geared.actuator->GetTargetPosition(), Vector3(3.0f, 0.0f, 0.0f));
}

TEST(OlderGearedDrivers, AddedInTheEditorTheyClearTheirInputsAndTakeTheirObjectsActuator) {
    OlderDriverScene s;
    auto input = AddInputSlide<DEPRECATED_DraggerLinearActuator>(s);
    engine::GameObject* object = s.scene.world.Create("Geared");
    // The order matters: a rotator actuator comes first and a second dragger actuator last, so the
    // slide must skip the wrong kind and then take the first of the right one.
    object->AddComponent<DEPRECATED_RotatorLinearActuator>();
    auto* first = object->AddComponent<DEPRECATED_DraggerLinearActuator>();
    object->AddComponent<DEPRECATED_DraggerPhysicsActuator>();
    auto* rotatorActuator = object->GetComponent<DEPRECATED_RotatorLinearActuator>();

    auto* slide = object->AddComponent<DEPRECATED_DraggerGearedDriver>();
    // The inputs are filled in first, so that finding them empty afterwards shows that Reset
    // cleared them.
    slide->inputDriver = input.driver;
    slide->inputActuator = input.actuator;
    slide->Reset();
    EXPECT_FALSE(slide->inputDriver);
    EXPECT_FALSE(slide->inputActuator);
    EXPECT_EQ(slide->draggerActuator(), first);

    auto* wheel = object->AddComponent<DEPRECATED_RotatorGearedDriver>();
    wheel->inputDriver = input.driver;
    wheel->Reset();
    EXPECT_FALSE(wheel->inputDriver);
    EXPECT_EQ(wheel->rotatorActuator(), rotatorActuator);
}

TEST(OlderGearedDrivers, AGearLoopYieldsNothingAndIsNamedOnce) {
    OlderDriverScene s;
    s.scene.world.log().ExpectError("lead back into a loop");
    auto a = AddGearedWheel(s, nullptr, nullptr, 2.0f);
    auto b = AddGearedWheel(s, a.driver, a.actuator, 3.0f);
    // The loop can only be closed now, since each wheel needs the other as its input and the first
    // had to be created with none.
    a.driver->inputDriver = b.driver;
    a.driver->inputActuator = b.actuator;
    // Several steps are run so that an error repeated in each step would show: three steps over
    // two drivers must still leave two lines, not six.
    s.scene.world.Step(3);
    EXPECT_EQ(a.driver->GetOutputAngle(), 0.0f);
    EXPECT_EQ(b.driver->GetOutputAngle(), 0.0f);
    EXPECT_EQ(b.body()->localRotation(), Quaternion::identity);
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "lead back into a loop"), 2)
        << "once per driver";
}

}  // namespace
