// The older dragger and rotator drivers: limits and snapping, the drag and turn planes, the origin
// frame read at set-up (with an editor preview undone), the parent frame cached per fixed step, a
// driver without an actuator of its kind, and their editor drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/debug_settings.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "testkit/case_name.h"
#include "testkit/game/older_driver_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using olddrivers::OlderDriverScene;
using Slide = olddrivers::Rig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>;
using Wheel = olddrivers::Rig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>;

// Compares by component with a small tolerance, for positions and directions that have passed
// through a rotation and so carry rounding error.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The limits and axis are written in the callback, which runs before the driver's set-up, so
// set-up already works on these values. Assigning them to the returned rig would skip that
// treatment.
Slide AddSlide(OlderDriverScene& s, float min, float max, Vector3 axis = Vector3::right) {
    return s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
        "Slide", Vector3::zero, nullptr, [&](DEPRECATED_DraggerDriver& d, DEPRECATED_DraggerLinearActuator&) {
            d.minDisplacement = min;
            d.maxDisplacement = max;
            d.axis = axis;
        });
}

struct LimitCase {
    const char* name;
    float min, max;
    // What min and max must have become once the driver has taken them in.
    float setMin, setMax;
};

class DraggerLimits : public testing::TestWithParam<LimitCase> {};

INSTANTIATE_TEST_SUITE_P(DEPRECATED_DraggerDriver, DraggerLimits,
                         testing::Values(LimitCase{"BothFive", 5.0f, 5.0f, 0.0f, 5.0f},
                                         LimitCase{"BothNegative", -2.0f, -1.0f, -2.0f, 0.0f},
                                         LimitCase{"AroundZero", -3.0f, 4.0f, -3.0f, 4.0f},
                                         LimitCase{"Reversed", 2.0f, -1.0f, 0.0f, 0.0f}),
                         testkit::CaseName());

// The lower limit is brought down to at most 0 and the upper one raised to at least 0, each on its
// own. So 5 and 5 become 0 and 5, while the reversed pair 2 and -1 collapses to 0 and 0. The
// starting pose, displacement zero, is therefore inside the range whatever was entered.
TEST_P(DraggerLimits, SetUpAndSetLimitsMakeTheRangeHoldZero) {
    const LimitCase& c = GetParam();
    OlderDriverScene s;
    Slide slide = AddSlide(s, c.min, c.max);
    EXPECT_EQ(slide.driver->minDisplacement, c.setMin);
    EXPECT_EQ(slide.driver->maxDisplacement, c.setMax);

    // Set-up has already produced the expected limits, so a SetLimits that did nothing would pass.
    // This call first moves the range to another one, and the next call has to bring it back.
    slide.driver->SetLimits(10.0f, 20.0f);
    slide.driver->SetLimits(c.min, c.max);
    EXPECT_EQ(slide.driver->minDisplacement, c.setMin);
    EXPECT_EQ(slide.driver->maxDisplacement, c.setMax);
}

TEST(DEPRECATED_DraggerDriver, SnapsToTheNearestUnitWithHalvesToEvenWithinItsLimits) {
    OlderDriverScene s;
    Slide slide = AddSlide(s, -5.0f, 5.0f);
    // Rounding comes first and the limits after it: 7.2 rounds to 7 and is then held at 5. Exact
    // halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    const struct {
        float in, out;
    } cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {0.49f, 0.0f}, {7.2f, 5.0f}, {-9.0f, -5.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(slide.driver->CalculateClosestUnitDisplacement(c.in), c.out) << c.in;
    // From a local position: its part along the axis, measured from the origin.
    EXPECT_EQ(slide.driver->CalculateClosestUnitDisplacementFromPosition({2.6f, 7.0f, -1.0f}), 3.0f);
}

TEST(DEPRECATED_DraggerDriver, TheDragPlaneIsForwardWithoutItsPartAlongTheAxis) {
    // The axis need not have unit length. For (1, 0, 1), the part of forward along it is (0.5, 0,
    // 0.5); taking that away leaves (-0.5, 0, 0.5), which is then normalised. A drag plane built
    // this way contains the axis, so movement along the axis stays in the plane.
    const struct {
        Vector3 axis;
        Vector3 normal;
    } cases[] = {
        {Vector3::right, Vector3::forward},
        {Vector3::up, Vector3::forward},
        {{1.0f, 0.0f, 1.0f}, Vector3(-1.0f, 0.0f, 1.0f).normalized()},
        {{0.0f, 0.0f, 2.0f}, Vector3::right},  // forward vanishes: right without its part along z
        {Vector3::zero, Vector3::forward},     // no axis: nothing to remove
    };
    OlderDriverScene s;
    for (const auto& c : cases) {
        Slide slide = AddSlide(s, 0.0f, 1.0f, c.axis);
        SCOPED_TRACE(testing::Message() << "axis " << c.axis.x << "," << c.axis.y << "," << c.axis.z);
        ExpectNear(slide.driver->GetPlaneNormalLS(), c.normal);

        DEPRECATED_RotatorDriver* rotator =
            s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("Wheel").driver;
        // Assigned after set-up, so the rotator has to work out its plane from the current axis
        // when asked. Its first plane axis follows the same rule as the dragger's normal,
        // fallbacks included, which is why one table serves both.
        rotator->axis = c.axis;
        ExpectNear(rotator->GetPlaneFirstAxisLS(), c.normal);
    }
}

TEST(DEPRECATED_DraggerDriver, SetUpMakesTheActuatorsPoseDisplacementZero) {
    OlderDriverScene s;
    const Quaternion turned = Quaternion::AngleAxis(90.0f, Vector3::up);
    Slide slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
        "Slide", Vector3::zero, nullptr, [&](DEPRECATED_DraggerDriver&, DEPRECATED_DraggerLinearActuator& a) {
            // A pose with both an offset and a turn, so that an origin frame missing either part
            // gives wrong positions below.
            a.transform()->SetLocalPositionAndRotation({1.0f, 2.0f, 3.0f}, turned);
        });
    // The actuator's authored local pose becomes the origin frame, and displacement is counted
    // from there. Set-up must also hand that pose to the actuator as its target, or the first push
    // would pull the object away from where it was placed.
    EXPECT_EQ(slide.driver->currentDisplacement(), 0.0f);
    ExpectNear(slide.driver->originFrameInParentSpace.Translation, {1.0f, 2.0f, 3.0f});
    ExpectNear(slide.actuator->GetTargetPosition(), {1.0f, 2.0f, 3.0f});
    // Along the actuator's own x, which the turn points along -z.
    ExpectNear(slide.driver->CalculateLocalPositionFromDisplacement(2.0f), {1.0f, 2.0f, 1.0f});
    ExpectNear(slide.driver->GetAxisWS(), Vector3::back);

    // Three units along -z from z = 3 give z = 0. The body is read without a step in between,
    // because the linear actuator applies its target at once.
    slide.driver->ForceDisplacement(3.0f);
    EXPECT_EQ(slide.driver->currentDisplacement(), 3.0f);
    ExpectNear(slide.body()->localPosition(), {1.0f, 2.0f, 0.0f});
    // Nine units would reach z = 3 - 9 = -6, but the answer stops five units out, at 3 - 5 = -2.
    // This rig sets no limits of its own, so the driver's default range applies.
    ExpectNear(DEPRECATED_DraggerDriver::GetUnitPositionWS(*slide.driver, 9.0f), {1.0f, 2.0f, -2.0f});
}

TEST(DEPRECATED_DraggerDriver, SetUpUndoesAnEditorPreviewBeforeReadingTheOrigin) {
    for (const bool previewing : {true, false}) {
        SCOPED_TRACE(previewing ? "previewing" : "not previewing");
        OlderDriverScene s;
        Slide slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
            "Slide", Vector3::zero, nullptr,
            [&](DEPRECATED_DraggerDriver& d, DEPRECATED_DraggerLinearActuator& a) {
                // Stored with the scene: the origin the preview started from, and the previewed pose.
                d.originFrameInParentSpace = FrameTransform(Quaternion::identity, {0.0f, 1.0f, 0.0f});
                // Only this flag decides whether the stored origin is used. When set, the body
                // goes back from (3, 1, 0) to (0, 1, 0) before the origin is read; when clear, the
                // stored frame is stale and is overwritten with the body's present pose.
                d.isPreviewing = previewing;
                a.transform()->SetLocalPosition({3.0f, 1.0f, 0.0f});
            });
        // The flag has to be cleared as well, or the driver would still count as previewing after
        // its pose was restored.
        EXPECT_FALSE(slide.driver->isPreviewing);
        const Vector3 start = previewing ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(3.0f, 1.0f, 0.0f);
        ExpectNear(slide.body()->localPosition(), start);
        ExpectNear(slide.driver->originFrameInParentSpace.Translation, start);
    }
}

TEST(DEPRECATED_RotatorDriver, SetUpMakesTheActuatorsPoseAngleZero) {
    OlderDriverScene s;
    const Quaternion authored = Quaternion::AngleAxis(30.0f, Vector3::up);
    Wheel wheel = s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>(
        "Wheel", Vector3::zero, nullptr,
        [&](DEPRECATED_RotatorDriver& d, DEPRECATED_RotatorLinearActuator& a) {
            d.axis = Vector3::forward;
            d.originFrameInParentSpace = FrameTransform(Quaternion::identity, Vector3::zero);
            d.isPreviewing = true;
            // Turned about two different axes, so the identity expected below can only come from
            // undoing the preview, not from removing the turn about the driver's axis alone.
            a.transform()->SetLocalRotation(authored * Quaternion::AngleAxis(45.0f, Vector3::forward));
        });
    // The preview was undone onto the stored (identity) origin before the origin was read.
    EXPECT_EQ(wheel.body()->localRotation(), Quaternion::identity);
    EXPECT_EQ(wheel.driver->currentAngle(), 0.0f);

    wheel.driver->ForceCurrentAngle(90.0f);
    EXPECT_EQ(wheel.driver->currentAngle(), 90.0f);
    // With an identity origin, the forced angle is the whole local rotation, so the poses can be
    // compared exactly.
    EXPECT_EQ(wheel.body()->localRotation(), Quaternion::AngleAxis(90.0f, Vector3::forward));
    EXPECT_EQ(wheel.actuator->GetTargetOrientation(),
              wheel.driver->CalculateLocalOrientationFromAngle(90.0f));
}

TEST(DEPRECATED_RotatorDriver, SnapsToTheNearestStepWithTheLowerLimitTestedFirst) {
    OlderDriverScene s;
    DEPRECATED_RotatorDriver& d =
        *s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("W").driver;
    // The angle is divided by the step, rounded with halves to even, and multiplied back: 135 / 90
    // = 1.5 gives 2 steps, or 180, while 45 / 90 = 0.5 gives 0. Limits act on the snapped angle,
    // so 135 becomes 180 and then 90. Nothing wraps at a full turn: 400 in steps of 30 stays at
    // 390.
    const struct {
        bool limits;
        float min, max, step, in, out;
    } cases[] = {
        {false, 0, 90, 90, 135, 180}, {false, 0, 90, 90, 45, 0},  {false, 0, 90, 90, -135, -180},
        {true, 0, 90, 90, 135, 90},   {true, 0, 90, 90, -100, 0}, {false, 0, 90, 30, 400, 390},
        {true, 90, 0, 90, 45, 90},  // crossed limits: the lower bound wins
        {false, 0, 90, 0, 37, 37},  // no step: kept, never NaN
    };
    for (const auto& c : cases) {
        // The fields are changed on a driver that is already set up, so the calculation has to
        // read them afresh on each call.
        d.limitRotation = c.limits;
        d.minimumLimit = c.min;
        d.maximumLimit = c.max;
        d.snapStep = c.step;
        EXPECT_EQ(d.CalculateClosestStepAngle(c.in), c.out) << c.in << " step " << c.step;
    }
}

TEST(DEPRECATED_RotatorDriver, ClosestStepRotationReadsTheTurnAboutItsAxis) {
    OlderDriverScene s;
    DEPRECATED_RotatorDriver& d =
        *s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("W").driver;
    d.axis = Vector3::up;
    d.snapStep = 90.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An angle and axis taken from a quaternion say nothing about the driver's own axis, so the
    // sign depends on whether the two point the same way. A turn of 100 degrees snaps to 90 with
    // the axis and to -90 against it. A rotation that is not finite counts as no turn, which keeps
    // NaN out of the driver's angle.
    const struct {
        const char* name;
        Quaternion q;
        float out;
    } cases[] = {
        {"with the axis", Quaternion::AngleAxis(100.0f, Vector3::up), 90.0f},
        {"against the axis", Quaternion::AngleAxis(100.0f, Vector3::down), -90.0f},
        {"no turn", Quaternion::identity, 0.0f},
        {"not finite", Quaternion(nan, 0.0f, 0.0f, nan), 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(d.CalculateClosestStepRotation(c.q), c.out) << c.name;
}

TEST(DEPRECATED_Driver, ReadsTheParentFrameAtMostOncePerFixedStep) {
    // One fixed step per frame.
    OlderDriverScene s(0.02f);
    engine::GameObject* parent = s.scene.world.Create("Parent");
    Slide slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
        "Slide", Vector3::zero, nullptr, [&](DEPRECATED_DraggerDriver&, DEPRECATED_DraggerLinearActuator& a) {
            a.transform()->SetParent(parent->transform());
        });
    // By this read at the latest, the parent's identity frame is in the cache for the current
    // fixed step.
    ExpectNear(slide.driver->GetAxisWS(), Vector3::right);

    parent->transform()->SetPositionAndRotation({0.0f, 5.0f, 0.0f},
                                                Quaternion::AngleAxis(90.0f, Vector3::up));
    // Seen one fixed step late.
    ExpectNear(slide.driver->GetAxisWS(), Vector3::right);
    // The cached frame serves positions as well as directions: the parent's new height of 5 does
    // not show yet. Mixing a fresh position with an old rotation would put the point where the
    // object never was.
    ExpectNear(DEPRECATED_DraggerDriver::GetUnitPositionWS(*slide.driver, 1.0f), Vector3::right);

    // One frame holds exactly one fixed step here, so a single call is enough to make the cached
    // frame out of date.
    s.scene.world.Step();
    // The parent's quarter turn about up carries x to -z and forward to x. The unit position adds
    // the parent's height to that: (0, 5, 0) plus (0, 0, -1).
    ExpectNear(slide.driver->GetAxisWS(), Vector3::back);
    ExpectNear(slide.driver->GetPlaneNormalWS(), Vector3::right);
    ExpectNear(slide.driver->GetPlaneSecondAxisWS(), Vector3::up);
    ExpectNear(DEPRECATED_DraggerDriver::GetUnitPositionWS(*slide.driver, 1.0f), {0.0f, 5.0f, -1.0f});
}

TEST(DEPRECATED_Driver, WithoutAnActuatorOfItsKindKeepsAnIdentityOriginAndPushesNothing) {
    OlderDriverScene s;
    // A rotator's actuator given to a dragger, and a dragger's to a rotator.
    auto slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_RotatorLinearActuator>(
        "Slide", Vector3::zero, nullptr, [](DEPRECATED_DraggerDriver&, DEPRECATED_RotatorLinearActuator& a) {
            a.transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
        });
    auto wheel = s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_DraggerLinearActuator>(
        "Wheel", Vector3::zero, nullptr, [](DEPRECATED_RotatorDriver&, DEPRECATED_DraggerLinearActuator& a) {
            a.transform()->SetLocalRotation(Quaternion::AngleAxis(20.0f, Vector3::right));
        });
    // The typed accessors yield null for an actuator of the other kind, so code that pushes a
    // target has to allow for null.
    EXPECT_EQ(slide.driver->draggerActuator(), nullptr);
    EXPECT_EQ(wheel.driver->rotatorActuator(), nullptr);
    // The slide's body stands at x = 4, yet the origin stays at zero: without a usable actuator
    // there is no pose to read, and the frame keeps its identity value.
    ExpectNear(slide.driver->originFrameInParentSpace.Translation, Vector3::zero);
    EXPECT_EQ(wheel.driver->originFrameInParentSpace.Orientation, Quaternion::identity);

    // Both ways of pushing are tried, through the driver's own value and straight at the actuator.
    // The driver still records the forced displacement and angle, while the bodies and the
    // mismatched actuators' targets stay untouched.
    slide.driver->ForceDisplacement(2.0f);
    slide.driver->SetActuatorTargetPosition({9.0f, 9.0f, 9.0f});
    wheel.driver->ForceCurrentAngle(90.0f);
    wheel.driver->SetActuatorTargetOrientation(Quaternion::AngleAxis(90.0f, Vector3::up));
    EXPECT_EQ(slide.driver->currentDisplacement(), 2.0f);
    EXPECT_EQ(wheel.driver->currentAngle(), 90.0f);
    ExpectNear(slide.body()->localPosition(), {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(slide.actuator->GetTargetOrientation(), Quaternion::identity);
    EXPECT_EQ(wheel.body()->localRotation(), Quaternion::AngleAxis(20.0f, Vector3::right));
    ExpectNear(wheel.actuator->GetTargetPosition(), Vector3::zero);
}

TEST(OlderDriversEditorDrawing, DrawLinksLimitsAndTheDeveloperPlanes) {
    OlderDriverScene s;
    Slide slide = AddSlide(s, 0.0f, 2.0f);
    Wheel wheel =
        s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>("Wheel", {0.0f, 3.0f, 0.0f});
    for (const bool switchOn : {false, true}) {
        SCOPED_TRACE(switchOn ? "planes on" : "planes off");
        // These switches are shared by the whole process, not held by a driver, so the test turns
        // them off again at its end; left on, they would add lines to later drawings.
        DebugSettings::SetShowDraggerPlane(switchOn);
        DebugSettings::SetShowRotatorPlane(switchOn);
        const int plane = switchOn ? 4 : 0;

        // The recorder gathers lines from all drawing into one list, so it is emptied before each
        // driver draws; otherwise the counts and indexes below would include earlier lines.
        engine::GizmoRecorder::Clear();
        slide.driver->OnDrawGizmos();
        // The link, two limit planes and the line between them.
        ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u + 4u + 4u + 1u + plane);
        // Index 9 follows the link (0) and the two limit planes of four lines each (1 to 8). The
        // developer plane's four lines come later, so the index holds with the switch on or off.
        const engine::GizmoLine& between = engine::GizmoRecorder::lines()[9];
        ExpectNear(between.from, Vector3::zero);
        ExpectNear(between.to, {2.0f, 0.0f, 0.0f});

        engine::GizmoRecorder::Clear();
        wheel.driver->OnDrawGizmos();
        // What remains after two other lines and the optional plane is the circle. Only a lower
        // bound is set on its segments, so a finer circle still passes.
        const std::size_t circle = engine::GizmoRecorder::lines().size() - 2u - plane;
        EXPECT_GE(circle, 36u);
        // Only the difference between the ends is compared, so the wheel's height of 3 drops out.
        ExpectNear(engine::GizmoRecorder::lines()[1].to - engine::GizmoRecorder::lines()[1].from,
                   Vector3::right);
    }
    DebugSettings::SetShowDraggerPlane(false);
    DebugSettings::SetShowRotatorPlane(false);
    engine::GizmoRecorder::Clear();
}

TEST(OlderDrivers, SceneDataAndSceneLogicReachThemByName) {
    OlderDriverScene s;
    // These names are looked up as plain strings, so renaming a class, method or field in code
    // alone compiles but no longer matches them. An empty base means that the parent type is not
    // checked.
    const struct {
        const char* type;
        const char* base;
        std::vector<const char*> methods;
        std::vector<const char*> fields;
    } types[] = {
        {"DEPRECATED_DraggerDriver",
         "DEPRECATED_Driver",
         {"SetLimits", "ForceDisplacement"},
         {"actuator", "minDisplacement", "maxDisplacement", "axis"}},
        {"DEPRECATED_RotatorDriver",
         "DEPRECATED_Driver",
         {"ForceCurrentAngle"},
         {"snapStep", "limitRotation", "minimumLimit", "maximumLimit", "axis"}},
        {"DEPRECATED_DraggerTouchDriver", "", {"EnableDragger", "DisableDragger"}, {"draggerDriver"}},
        {"DEPRECATED_RotatorTouchDriver",
         "",
         {"EnableRotator", "DisableRotator"},
         {"rotatorDriver", "disableWhenCharacterPresent"}},
        {"DEPRECATED_DraggerGearedDriver",
         "DEPRECATED_DraggerDriver",
         {"ForceGearedObjectTarget", "SetLimits"},
         {"gearedMultiplier", "gearMultiplierType", "inputDriver", "inputActuator"}},
        {"DEPRECATED_RotatorGearedDriver",
         "DEPRECATED_RotatorDriver",
         {"GetOutputAngle", "ForceGearedObjectTarget", "ForceCurrentAngle"},
         {"gearMultiplier", "gearMultiplierNumerator", "gearMultiplierDenominator", "inputDriver"}},
        {"DEPRECATED_DraggerPhysicsActuator",
         "DEPRECATED_DraggerActuator",
         {"ForceTargetPosition"},
         {"followSpringConstant", "mass"}},
        {"DEPRECATED_RotatorPhysicsActuator",
         "DEPRECATED_RotatorActuator",
         {"ForceTargetOrientation"},
         {"followSpringConstant", "mass"}},
        {"HandleController",
         "",
         {"UpdateVisuals"},
         {"handleAnimation", "expandAudioEvent", "retractAudioEvent"}},
        {"DEPRECATED_DraggerPhysics2DFollower", "", {}, {"followTransform", "rigidBody"}},
        {"DEPRECATED_DraggerAudio",
         "",
         {},
         {"interactionStartEvent", "movementStopEvent", "speedParameter", "positionParameter", "mute"}},
        {"DEPRECATED_RotatorAudio", "", {}, {"rotationStartEvent", "angleParameter", "positionParameter"}},
        {"DEPRECATED_DraggerGlobalAudio", "", {}, {"draggerAudio", "positionParameter", "speedParameter"}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        const engine::TypeInfo* info = engine::TypeRegistry::Find(t.type);
        // This one must stop the test, since the lines below use the pointer. The member checks
        // only record a failure, so one run lists all the names missing from a type.
        ASSERT_NE(info, nullptr);
        if (*t.base != 0) {
            ASSERT_NE(info->Base(), nullptr);
            EXPECT_EQ(info->Base()->FullName(), t.base);
        }
        for (const char* method : t.methods) EXPECT_NE(info->FindMethod(method), nullptr) << method;
        for (const char* field : t.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
    }
    EXPECT_NE(engine::TypeRegistry::Find("InteractableUtil+GearMultiplierType"), nullptr);

    // Called by name, as a call node does.
    Slide slide = AddSlide(s, 0.0f, 5.0f);
    // The slide starts with limits 0 and 5, so both have to change. The call by name must run the
    // same rule as a direct one: -2 is kept and the upper limit of -1 is raised to 0.
    const engine::Value limits[] = {engine::Value(-2.0f), engine::Value(-1.0f)};
    EXPECT_TRUE(
        engine::TypeRegistry::Find("DEPRECATED_DraggerDriver")->Invoke("SetLimits", slide.driver, limits));
    EXPECT_EQ(slide.driver->minDisplacement, -2.0f);
    EXPECT_EQ(slide.driver->maxDisplacement, 0.0f);
}

}  // namespace
