/*
 * Runs movers through real world frames and checks how displacement and angle place the object,
 * how locks spread through gears, and how a released mover snaps to a notch. A mover takes its
 * rest pose and collects its gears when it starts, so configuration happens before the first step
 * and measurements come after it. Setting a value through the translator or rotator places the
 * object at once, while snapping needs further frames. The later tests cover saving and loading,
 * where the record and the live values are updated by separate calls, and calls made by name
 * through the type registry.
 */
#include "game/mechanisms/mover/mover.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "testkit/game/mover_scene.h"

/// The detector's answer, set by hand until characters can stand on movers.
struct MoverCharacterDetectorTestAccess {
    static void SetCharacterOnMover(MoverCharacterDetector& detector, bool on) {
        detector._characterOnMover = on;
    }
};

namespace {

using engine::Quaternion;
using engine::Vector3;

/// Movers whose set-up waits until every gear exists, as it does in a loaded scene.
struct GearScene : MoverScene {
    // Objects created inactive by Prepare, kept in creation order until Activate switches them on.
    std::vector<engine::GameObject*> waiting;

    Mover* Prepare(const std::string& name) {
        engine::GameObject* object = world.Create(name);
        object->SetActive(false);
        waiting.push_back(object);
        return object->AddComponent<Mover>();
    }
    // Both ends are assigned before any frame is stepped. The gear's object can be switched off to
    // test that such gears are left out.
    GearDriver* Gear(Mover* input, Mover* output, bool active = true) {
        auto* gear = world.Spawn<GearDriver>("Gear");
        gear->moverInput = input;
        gear->moverOutput = output;
        gear->gameObject()->SetActive(active);
        return gear;
    }
    // Call this after all gears have been made. The list is cleared so that one scene can prepare
    // and activate another group, as the truth table does for every row; the step at the end lets
    // the movers start.
    void Activate() {
        for (engine::GameObject* object : waiting) object->SetActive(true);
        waiting.clear();
        world.Step();
    }
};

// Sets the motion type in the configuration callback, because a mover slides by default.
Mover* Turning(MoverScene& scene, const std::string& name) {
    return scene.AddMover(name, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
}

}  // namespace

TEST(Mover, PlacesItsObjectFromDisplacementAndAngleWithoutClamping) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider", [](Mover& m) {
        m.transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        m.limits.rotationAxis = {0.0f, 1.0f, 0.0f};
    });
    mover->rotator.SetRotationToAngle(90.0f);
    mover->translator.SetDisplacement(2.0f);
    // A quarter turn about up swings the slide axis from +X to -Z, so a displacement of 2 takes z
    // from 3 to 1. The slide follows the turned object, not its original axis.
    ExpectVectorNear(mover->transform()->localPosition(), {1.0f, 2.0f, 1.0f});
    EXPECT_EQ(mover->transform()->localRotation(), Quaternion::AngleAxis(90.0f, Vector3::up));

    mover->translator.SetDisplacement(12.0f);  // past maxDisplacement 5
    mover->rotator.SetRotationToAngle(450.0f);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 12.0f);
    // The angle is stored as given and not wrapped to 90. The pose is the same as at 90 degrees,
    // so a displacement of 12 puts z at 3 - 12 = -9.
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 450.0f);
    ExpectVectorNear(mover->transform()->localPosition(), {1.0f, 2.0f, -9.0f});
}

TEST(Mover, MeasuresFromThePoseAtItsStartStep) {
    MoverScene scene;
    auto* mover = scene.world.Spawn<Mover>("Slider");
    // The rest pose is read in the start step, so a move made before it becomes part of the rest
    // pose and does not count as displacement.
    mover->transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});  // after set-up, before the start step
    scene.world.Step();
    ExpectVectorNear(mover->motionInfo.InitLocalPos(), {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 0.0f);
}

TEST(Mover, AnOutsideMoveCarriesTheRestPoseAlong) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    mover->translator.SetDisplacement(2.0f);
    scene.world.Step();
    // Moves the object behind the mover's back. The mover has to take this as a shift of its rest
    // pose from (0, 0, 0) to (0, 5, 0), with the displacement still 2.
    mover->transform()->SetLocalPosition(mover->transform()->localPosition() + Vector3(0.0f, 5.0f, 0.0f));
    scene.world.Step(3);
    ExpectVectorNear(mover->transform()->localPosition(), {2.0f, 5.0f, 0.0f});  // nothing snapped back
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
    // The new displacement is measured from the shifted rest pose. From the old one, the object
    // would drop back to y = 0.
    mover->translator.SetDisplacement(3.0f);
    ExpectVectorNear(mover->transform()->localPosition(), {3.0f, 5.0f, 0.0f});
}

TEST(Mover, ReparentKeepsTheWorldPoseAndBothValues) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Lever", [](Mover& m) {
        m.transform()->SetLocalPosition({1.0f, 0.0f, 2.0f});
        m.limits.rotationAxis = {0.0f, 1.0f, 0.0f};
    });
    mover->rotator.SetRotationToAngle(30.0f);
    mover->translator.SetDisplacement(2.0f);
    scene.world.Step();
    const Vector3 worldPosition = mover->transform()->position();
    const Quaternion worldRotation = mover->transform()->rotation();
    // The slide direction is kept in world space before the parent changes, because the same local
    // axis is expressed differently under the turned parent.
    const Vector3 slideWS = mover->transform()->TransformDirection(mover->limits.translateAxis);

    engine::GameObject* parent = scene.world.Create("Turntable");
    parent->transform()->SetPosition({-3.0f, 1.0f, 4.0f});
    parent->transform()->SetRotation(Quaternion::AngleAxis(45.0f, Vector3::up));
    mover->Reparent(parent->transform());

    EXPECT_EQ(mover->transform()->parent(), parent->transform());
    ExpectVectorNear(mover->transform()->position(), worldPosition);
    EXPECT_EQ(mover->transform()->rotation(), worldRotation);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 30.0f);

    // One more unit of displacement must move the object along the old world direction, and
    // setting the same angle again must not turn it. Both fail if the rest pose is not converted
    // to the new parent's space.
    mover->translator.SetDisplacement(3.0f);
    mover->rotator.SetRotationToAngle(30.0f);
    ExpectVectorNear(mover->transform()->position(), worldPosition + slideWS);
    EXPECT_EQ(mover->transform()->rotation(), worldRotation);
}

TEST(Mover, RegistersForTheFinalPassOnceAndRecordsItsFirstInput) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    ASSERT_EQ(scene.pass->registeredMovers.size(), 1u);
    EXPECT_EQ(scene.pass->registeredMovers[0], mover);
    // A last input time of -1 means there has been no input yet; it cannot be mistaken for a real
    // time, which starts at 0.
    EXPECT_EQ(mover->lastInputTime(), -1.0f);
    EXPECT_EQ(mover->loadOrder, GameLogic::Save::LoadOrder::Movers);

    // Lets time advance, so the recorded value can be told apart from 0.
    scene.world.Step(5);
    mover->StartInteraction();
    EXPECT_EQ(mover->lastInputTime(), engine::Time::time());
    EXPECT_GT(mover->lastInputTime(), 0.0f);
}

TEST(Mover, WithoutAFinalPassItStillMoves) {
    // The second argument leaves out the final pass. The mover logs the missing service once and
    // must still snap by itself.
    MoverScene scene(1.0f / 60.0f, false);
    scene.world.log().ExpectError("Service is null!");
    Mover* mover = scene.AddMover("Slider");
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "Service is null!"), 1);
    mover->translator.SetDisplacement(2.5f);
    MoverScene::Release(*mover);
    ASSERT_GT(scene.StepUntilRest(*mover), 0);
    // 2.5 lies halfway between two notches and settles on 2. Other tests here count on the same
    // result.
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
}

TEST(Mover, CollectsTheGearsOfActiveObjectsThatItDrives) {
    GearScene scene;
    Mover* a = scene.Prepare("A");
    Mover* b = scene.Prepare("B");
    GearDriver* first = scene.Gear(a, b);
    scene.Gear(b, a);         // driven by another mover
    scene.Gear(a, b, false);  // on an inactive object
    // A gear without an output is still collected, since only its input decides which mover drives
    // it. The missing output is reported when the scene is activated.
    GearDriver* second = scene.Gear(a, nullptr);
    scene.world.log().ExpectError("GearDriver Gear has no moverOutput and no Mover on its object");
    scene.Activate();
    ASSERT_EQ(a->gears().size(), 2u);
    EXPECT_EQ(a->gears()[0], first);
    EXPECT_EQ(a->gears()[1], second);
}

TEST(Mover, LockedTruthTable) {
    struct Row {
        bool lockIfCharacterPresent, characterOnMover, lockFlag, lockIfGearIsLocked, outputLocked, locked;
    };
    // A mover is locked by its own flag, by a character on it if lockIfCharacterPresent is set, or
    // by a locked output if lockIfGearIsLocked is set. Each condition is also shown without its
    // partner, where it must not lock.
    const Row rows[] = {
        {false, false, false, true, false, false}, {true, false, false, true, false, false},
        {false, true, false, true, false, false},  {true, true, false, true, false, true},
        {false, false, true, true, false, true},   {false, false, false, true, true, true},
        {false, false, false, false, true, false},
    };
    GearScene scene;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lockIfCharacterPresent << row.characterOnMover << row.lockFlag
                                        << row.lockIfGearIsLocked << row.outputLocked);
        Mover* input = scene.Prepare("Input");
        Mover* output = scene.Prepare("Output");
        scene.Gear(input, output);
        scene.Activate();
        input->limits.lockIfCharacterPresent = row.lockIfCharacterPresent;
        MoverCharacterDetectorTestAccess::SetCharacterOnMover(input->characterDetector, row.characterOnMover);
        if (row.lockFlag) input->Lock();
        input->limits.lockIfGearIsLocked = row.lockIfGearIsLocked;
        if (row.outputLocked) output->Lock();
        EXPECT_EQ(input->Locked(), row.locked);
        // This query ignores lockIfGearIsLocked. In the last row it reports the locked output
        // while the input itself stays free.
        EXPECT_EQ(input->IsAnyGearedMoverLocked(), row.outputLocked);
    }
}

TEST(Mover, ALockPassesUpAChainOfGears) {
    GearScene scene;
    Mover* a = scene.Prepare("A");
    Mover* b = scene.Prepare("B");
    Mover* c = scene.Prepare("C");
    scene.Gear(a, b);
    scene.Gear(b, c);
    scene.Activate();
    // Locks travel from output to input: C locks B, and B in turn locks A. No frame is stepped in
    // between, so the answer is worked out when asked.
    c->Lock();
    EXPECT_TRUE(b->Locked());
    EXPECT_TRUE(a->Locked());

    b->limits.lockIfGearIsLocked = false;  // the chain breaks at B
    EXPECT_FALSE(b->Locked());
    EXPECT_FALSE(a->Locked());
    // C is freed before B's setting is restored, so A staying free shows that no earlier lock was
    // remembered.
    c->Unlock();
    b->limits.lockIfGearIsLocked = true;
    EXPECT_FALSE(a->Locked());
}

TEST(Mover, AGearCycleIsReportedOnceAndCountsAsUnlockedWhereItCloses) {
    GearScene scene;
    Mover* a = scene.Prepare("A");
    Mover* b = scene.Prepare("B");
    scene.Gear(a, b);
    scene.Gear(b, a);
    scene.Activate();
    scene.world.log().ExpectError("lead back to it");
    // A asks B, which asks A again. The second visit to A counts as unlocked, so the search ends
    // and both movers are free. Asking twice must not report the cycle a second time.
    EXPECT_FALSE(a->Locked());
    EXPECT_FALSE(a->Locked());
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "A lead back to it"), 1);
    // A real lock inside the cycle is still found: A sees it through its gear and B through its
    // own flag.
    b->Lock();
    EXPECT_TRUE(a->Locked());
    EXPECT_TRUE(b->Locked());
}

TEST(Mover, SetLimitsChangesOnlyTheRangeOfItsOwnMotion) {
    MoverScene scene;
    Mover* wheel = Turning(scene, "Wheel");
    // 170 degrees lies far outside the new range of -2 to 2. SetLimits must leave both the angle
    // and the pose alone instead of clamping them.
    wheel->rotator.SetRotationToAngle(170.0f);
    const Quaternion rotation = wheel->transform()->localRotation();
    wheel->SetLimits(-2.0f, 2.0f);
    EXPECT_EQ(wheel->limits.minAngle, -2.0f);
    EXPECT_EQ(wheel->limits.maxAngle, 2.0f);
    EXPECT_EQ(wheel->limits.minDisplacement, -5.0f);
    EXPECT_EQ(wheel->limits.maxDisplacement, 5.0f);
    EXPECT_EQ(wheel->motionInfo.CurrentAngle, 170.0f);
    EXPECT_EQ(wheel->transform()->localRotation(), rotation);

    Mover* slider = scene.AddMover("Slider");
    slider->SetLimits(-2.0f, 2.0f);
    EXPECT_EQ(slider->limits.minDisplacement, -2.0f);
    EXPECT_EQ(slider->limits.maxDisplacement, 2.0f);
    EXPECT_EQ(slider->limits.maxAngle, 90.0f);
}

TEST(Mover, ForceRestAndLockStopsASnapWhereItStands) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    mover->translator.SetDisplacement(2.5f);
    MoverScene::Release(*mover);
    // Three frames leave the snap under way between 2.5 and 2. The two assertions below make sure
    // of that, as a snap that had not begun or was already over would prove nothing.
    scene.world.Step(3);
    const float halted = mover->motionInfo.CurrentDisplacement;
    ASSERT_NE(halted, 2.5f);
    ASSERT_NE(halted, 2.0f);
    mover->ForceRestAndLock();
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_TRUE(mover->Locked());
    // Enough frames for a snap that was merely paused to show itself by moving on.
    scene.world.Step(30);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, halted);
}

TEST(Mover, WaitUntilRestedEndsInTheFrameTheMoverRests) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    // StartCoroutine runs the routine's first step right away, so waiting on a resting mover is
    // over without a frame passing.
    auto resting = mover->StartCoroutine(mover->WaitUntilRested());
    EXPECT_EQ(resting->Status(), engine::RoutineStatus::Finished);  // within its first step

    mover->translator.SetDisplacement(2.5f);
    MoverScene::Release(*mover);
    auto snapping = mover->StartCoroutine(mover->WaitUntilRested());
    int frames = 0;
    // The limit of 600 frames keeps a mover that never rests from hanging the test; the assertion
    // after the loop then fails instead.
    while (mover->IsMoving() && frames < 600) {
        EXPECT_TRUE(snapping->IsRunning());
        scene.world.Step();
        ++frames;
    }
    ASSERT_FALSE(mover->IsMoving());
    // Checked without another step, so the routine must have ended in the very frame in which the
    // mover came to rest.
    EXPECT_EQ(snapping->Status(), engine::RoutineStatus::Finished);
}

TEST(Mover, AFastFreeTurnSettlesOnANotchPast360) {
    MoverScene scene;
    Mover* wheel = Turning(scene, "Wheel");
    wheel->limits.rotationAxis = Vector3::up;
    constexpr float kDegreesPerFrame = 400.0f / 60.0f;
    // Fifteen frames of 400 / 60, about 6.67 degrees each, cover 100 degrees. The turn therefore
    // starts at 230 and is released at 330.
    float angle = 330.0f - 15.0f * kDegreesPerFrame;
    wheel->rotator.SetRotationToAngle(angle);
    wheel->StartInteraction();
    for (int frame = 0; frame < 15; ++frame) {
        angle += kDegreesPerFrame;
        wheel->rotator.SetRotationToAngle(angle);
        scene.world.Step();
    }
    wheel->EndInteraction();
    // The release speed comes from the angles set frame by frame, so 6.67 degrees per frame should
    // be measured as about 400 degrees per second.
    EXPECT_NEAR(wheel->rotator.snapMotion.vel, 400.0f, 1.0f);
    ASSERT_GT(scene.StepUntilRest(*wheel), 0);
    // The speed carries the wheel over the notch at 360 to the one at 450. The angle is not
    // wrapped, though the pose equals 90 degrees, which turns forward to the right.
    EXPECT_EQ(wheel->motionInfo.CurrentAngle, 450.0f);
    ExpectVectorNear(wheel->transform()->localRotation() * Vector3::forward, Vector3::right);
}

TEST(Mover, SavesItsRecordAndSnapsFromALoadedOne) {
    MoverScene scene;
    engine::GameObject* level = scene.world.Create("Level");
    engine::GameObject* object = scene.world.Create("Lever", level);
    // Kept inactive so that the mover has its id before it is set up.
    object->SetActive(false);
    auto* mover = object->AddComponent<Mover>();
    mover->SetId("lever-1");
    object->SetActive(true);
    scene.world.Step();

    mover->translator.SetDisplacement(3.0f);
    mover->rotator.SetRotationToAngle(90.0f);
    // SaveToJson writes the stored record, not the live values, so the record has to be refreshed
    // first.
    mover->UpdateSaveData();
    EXPECT_EQ(mover->SaveToJson(),
              R"({"id":"lever-1","objectPath":"Level/Lever","currentAngle":90.0,"currentDisplacement":3.0})");

    const Vector3 before = mover->transform()->localPosition();
    mover->LoadFromJson(
        R"({"id":"lever-1","objectPath":"Level/Lever","currentAngle":0.0,"currentDisplacement":2.5})");
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.5f);
    EXPECT_EQ(mover->transform()->localPosition(), before);  // loading alone places nothing

    // OnLoad is the second half of loading: it places the object at the loaded 2.5 and starts a
    // snap, which ends on the notch at 2.
    mover->OnLoad();
    ExpectVectorNear(mover->transform()->localPosition(), {2.5f, 0.0f, 0.0f});
    EXPECT_TRUE(mover->IsMoving());
    ASSERT_GT(scene.StepUntilRest(*mover), 0);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 0.0f);
}

TEST(Mover, ALoadedRecordReplacesTheSavedOneWhole) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Lever");
    mover->SetId("lever-1");
    mover->translator.SetDisplacement(1.5f);
    mover->rotator.SetRotationToAngle(30.0f);
    mover->UpdateSaveData();

    // The record holds only an angle. The id, the path and the displacement of 1.5 must not
    // survive from the earlier save.
    mover->LoadFromJson(R"({"currentAngle":45.0})");

    EXPECT_EQ(mover->SaveToJson(),
              R"({"id":"","objectPath":"","currentAngle":45.0,"currentDisplacement":0.0})")
        << "fields the record leaves out take their defaults, not the old values";
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 45.0f);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 0.0f);
}

TEST(Mover, ADamagedRecordIsRefusedAndTheValuesStay) {
    const struct {
        const char* name;
        const char* json;
        const char* error;
    } cases[] = {
        {"not JSON", R"({"id":"lever-1","currentAngle":)", "not valid JSON"},
        {"overflowing value", R"({"currentAngle":1e39,"currentDisplacement":1.0})", "the record is refused"},
        {"not an object", "[1, 2]", "expected a JSON object"},
    };
    // Each damaged record is loaded over a mover with known values. Both the saved record and the
    // live values must come through unchanged, with exactly one error logged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoverScene scene;
        Mover* mover = scene.AddMover("Lever");
        mover->translator.SetDisplacement(1.5f);
        mover->UpdateSaveData();
        const std::string saved = mover->SaveToJson();
        scene.world.log().ExpectError(c.error);
        // 1e39 is beyond the largest float, about 3.4e38. The valid displacement of 1.0 beside it
        // must not be applied either, because a record is taken whole or not at all.
        mover->LoadFromJson(c.json);
        EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, c.error), 1);
        EXPECT_EQ(mover->SaveToJson(), saved);
        EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 1.5f);
        EXPECT_EQ(mover->motionInfo.CurrentAngle, 0.0f);
    }
}

TEST(Mover, LevelScriptsReachItsOperationsByName) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Mover");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->CanCreate());

    ASSERT_TRUE(type->Invoke("Lock", mover, {}));
    EXPECT_TRUE(mover->Locked());
    ASSERT_TRUE(type->Invoke("Unlock", mover, {}));
    EXPECT_FALSE(mover->Locked());
    // Arguments are passed as a list of values in parameter order. The mover slides, so the two
    // numbers become its displacement limits.
    const engine::Value range[] = {engine::Value(-2.0f), engine::Value(3.0f)};
    ASSERT_TRUE(type->Invoke("SetLimits", mover, range));
    EXPECT_EQ(mover->limits.maxDisplacement, 3.0f);

    engine::GameObject* parent = scene.world.Create("Parent");
    const engine::Value newParent[] = {engine::Value(parent->transform())};
    ASSERT_TRUE(type->Invoke("Reparent", mover, newParent));
    EXPECT_EQ(mover->transform()->parent(), parent->transform());

    mover->translator.SetDisplacement(2.5f);
    MoverScene::Release(*mover);
    // The mover has been released at 2.5 and is about to snap, so this call has something to stop.
    // It also leaves the mover at rest for the wait below.
    ASSERT_TRUE(type->Invoke("ForceRestAndLock", mover, {}));
    EXPECT_FALSE(mover->IsMoving());
    engine::InvokeResult wait = type->Invoke("WaitUntilRested", mover, {});
    ASSERT_TRUE(wait);
    // A routine obtained by name is handed back inside the result value and is not started; the
    // test advances it by hand.
    std::shared_ptr<engine::Routine> routine = wait.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_FALSE(routine->MoveNext());  // a resting mover: done in its first step

    // Fields can be found by name as well, here the gear's link to the mover it drives.
    EXPECT_NE(engine::TypeRegistry::Find("GearDriver")->FindField("moverOutput"), nullptr);
}
