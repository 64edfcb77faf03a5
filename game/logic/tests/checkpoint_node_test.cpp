// Checkpoint restoration: movers first, then the older geared drivers, then the walkable graph, then the
// characters, so a character lands on a face where its restored mover put it; in every way the node can
// run. Entries whose mover, locator, character or face is missing are skipped with a line.

#include "game/logic/checkpoint_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/engine_types.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/character_locator.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/save_service.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/register_geometry_types.h"
#include "testkit/game/logic_scene.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/older_driver_scene.h"
#include "testkit/game/totem_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using GameLogic::CharacterLocator;
using GameLogic::CheckpointNode;
using Status = GameLogic::Node::Status;

/// Remembers where it was put and along what it was told to face.
class PlacedLocomotion : public BaseCharacterLocomotion {
  public:
    using BaseCharacterLocomotion::Teleport;
    NavFace* placedOn = nullptr;
    engine::Transform* facing = nullptr;
    int teleports = 0;
    // Records the call and moves nothing, so the tests check which face was chosen and not where
    // the character stands. The count tells a single placement from a repeated one, which the last
    // face alone would not show.
    void Teleport(NavFace* destination, engine::Transform* facingDir) override {
        placedOn = destination;
        facing = facingDir;
        ++teleports;
    }
};

/// A navigation scene with a lift (a mover sliding up, carrying a chunk whose top is walkable) at x 3, a
/// wheel, a fixed face beside the lift's raised place, and a walker.
struct RestoreScene : navtest::NavScene {
    // The lift and its chunk are kept apart because the mover holds the displacement while the
    // chunk holds the walkable face that has to follow it.
    Mover* lift = nullptr;
    GeoChunk* liftChunk = nullptr;
    Mover* wheel = nullptr;
    NavFace* fixed = nullptr;
    AICharacter* walker = nullptr;
    PlacedLocomotion* walkerLocomotion = nullptr;
    CheckpointNode* checkpoint = nullptr;

    // The types are registered before any object is made. The closing step lets everything start,
    // so each test begins with a settled scene and a navigation graph that already knows the
    // lift's face at rest.
    RestoreScene() : NavScene(navtest::IsoView(), {}, navtest::Rig::Present, true) {
        engine::RegisterEngineTypes();
        RegisterServicesTypes();
        RegisterGeometryTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        world.Spawn<GameLogic::SaveService>("Save Service");

        engine::GameObject* liftObject = world.Create("Lift");
        // Kept inactive while the axis, the chunk and its walkable face are set up, so that none
        // of them wakes half configured. It is switched on again once the chunk is complete.
        liftObject->SetActive(false);
        liftObject->transform()->SetPosition({3, 0, 0});
        lift = liftObject->AddComponent<Mover>();
        // The lift slides along up, so a displacement of 2 raises it by 2 units.
        lift->limits.translateAxis = Vector3::up;
        // A child of the lift, so the chunk and its walkable face are carried along when the mover
        // slides.
        engine::GameObject* chunkObject = world.Create("Lift Chunk", liftObject);
        liftChunk = chunkObject->AddComponent<GeoChunk>();
        liftChunk->AddBlock()->FaceAt(0)->hasNav = true;
        liftChunk->UpdateInnerFaces();
        liftObject->SetActive(true);

        wheel = world.Spawn<Mover>("Wheel");
        // Placed 1 unit beside the spot the lift's face reaches at displacement 2. A locator at
        // (3, 2.5, 0) is 2 units from the resting face at height 0.5 and 1 unit from this one, so
        // the nearest face changes only when the lift has moved.
        fixed = Flat({4, 2.5f, 0});
        walkerLocomotion = world.Spawn<PlacedLocomotion>("Walker");
        walker = walkerLocomotion->gameObject()->AddComponent<AICharacter>();
        // Linked by hand, since the locator reaches the locomotion through the character. A
        // character without this link is one of the cases that are skipped with an error.
        walker->baseCharLocomotion = walkerLocomotion;
        checkpoint = world.Spawn<CheckpointNode>("cp-lift");
        world.Step();
    }

    // Gives null when the chunk has no such face, so callers check the result before reading its
    // position.
    NavFace* LiftFace() const {
        const GeoFace* top = liftChunk->GetFaceWithID(21);
        return top != nullptr ? liftChunk->GetNavFaceFromGeoFace(*top) : nullptr;
    }
    /// A locator at the position, turned a quarter about up.
    CharacterLocator* Locator(const std::string& name, Vector3 position, AICharacter* character) {
        // The character may be null, which one test uses on purpose. The quarter turn gives the
        // locator a direction of its own, and it is the locator's transform that the locomotion
        // receives as the facing.
        auto* locator = world.Spawn<CharacterLocator>(name);
        locator->transform()->SetPositionAndRotation(position, Quaternion::AngleAxis(90.0f, Vector3::up));
        locator->character = character;
        return locator;
    }
};

TEST(CheckpointNode, RestoresMoversThenTheWalkableGraphThenPlacesCharactersInEveryWayItRuns) {
    enum class Run { Direct, Begun, FastForward };
    // Three ways in: calling the work directly, beginning the node as a play does, and beginning
    // it under fast-forward. Each gets a fresh scene, because a lift already raised would hide a
    // wrong order.
    for (const Run run : {Run::Direct, Run::Begun, Run::FastForward}) {
        SCOPED_TRACE(static_cast<int>(run));
        RestoreScene s;
        // Held across the restoration, so the later checks show that this same face has moved and
        // not that a new one took its place.
        NavFace* liftFace = s.LiftFace();
        ASSERT_NE(liftFace, nullptr);
        navtest::ExpectNear({3, 0.5f, 0}, liftFace->worldPosition);
        CharacterLocator* locator = s.Locator("Beside The Switch", {3, 2.5f, 0}, s.walker);
        // The face rests at height 0.5, so a displacement of 2 along up brings it to 2.5, exactly
        // at the locator.
        s.checkpoint->draggerDisplacements = {{s.lift, 2.0f}};
        // Two entries for one mover are applied in list order and each sets the angle outright, so
        // the result is 90 and not the sum of 120.
        s.checkpoint->rotatorAngles = {{s.wheel, 30.0f}, {s.wheel, 90.0f}};
        s.checkpoint->characterLocators = {locator};
        // Before the restoration the fixed face is nearer the locator than the lift's face.
        ASSERT_EQ(s.service->GetNavClosestToWorldPoint({3, 2.5f, 0}), s.fixed);

        switch (run) {
            case Run::Direct:
                s.checkpoint->OnExecute();
                break;
            case Run::Begun:
                s.checkpoint->BeginExecute();
                break;
            case Run::FastForward:
                // The flag is shared by the whole program, so it is put back as soon as the call
                // returns and cannot reach the checks or a later scene.
                GameStart::FASTFORWARD = true;
                s.checkpoint->BeginExecute();
                GameStart::FASTFORWARD = false;
                break;
        }
        // No step runs between the call and these checks, so the movers, the graph and the
        // character must all be done within the call.
        EXPECT_EQ(s.checkpoint->status, Status::Finish);
        EXPECT_FLOAT_EQ(s.lift->motionInfo.CurrentDisplacement, 2.0f);
        EXPECT_FLOAT_EQ(s.wheel->motionInfo.CurrentAngle, 90.0f) << "the later entry for one mover wins";
        navtest::ExpectNear({3, 2.5f, 0}, liftFace->worldPosition);
        // This depends on the order of the restoration. Had the character been placed before the
        // graph followed the lift, the fixed face would still have been the nearest and would be
        // recorded here.
        EXPECT_EQ(s.walkerLocomotion->placedOn, liftFace) << "placed after the graph followed the lift";
        EXPECT_EQ(s.walkerLocomotion->facing, locator->transform());
        EXPECT_EQ(s.walkerLocomotion->teleports, 1);
    }
}

TEST(CheckpointNode, SkipsWhatIsMissingWithALineAndRestoresTheRest) {
    RestoreScene s;
    // The expected lines are announced before the call that logs them. They follow the order of
    // the work: movers first, then the locators in list order.
    s.world.log().ExpectError("CheckpointNode: cp-lift has a rotator angle without a mover");
    s.world.log().ExpectError("CheckpointNode: cp-lift has a dragger displacement without a mover");
    s.world.log().ExpectError("CharacterLocator: Nobody doesn't have a character selected");
    s.world.log().ExpectError("CharacterLocator: Gone doesn't have a character selected");
    s.world.log().ExpectError("CheckpointNode: cp-lift has a character locator that is gone");
    s.world.log().ExpectError("CharacterLocator: Unmoving has a character without a locomotion");

    Mover* removed = s.world.Spawn<Mover>("Removed");
    // Neither of these two characters is given a locomotion. The first is destroyed before the
    // restoration and the second stays, so they end in different errors.
    auto* goneWalker = s.world.Spawn<AICharacter>("Gone Walker");
    auto* stillWalker = s.world.Spawn<AICharacter>("Still Walker");
    CharacterLocator* nobody = s.Locator("Nobody", {4, 2.5f, 0}, nullptr);
    CharacterLocator* gone = s.Locator("Gone", {4, 2.5f, 0}, goneWalker);
    CharacterLocator* removedLocator = s.Locator("Removed Locator", {4, 2.5f, 0}, s.walker);
    CharacterLocator* unmoving = s.Locator("Unmoving", {4, 2.5f, 0}, stillWalker);
    CharacterLocator* good = s.Locator("Good", {4, 2.5f, 0}, s.walker);
    // In each list the entry with the missing mover comes before the good one, so the good value
    // is reached only if the loop goes on after the error.
    s.checkpoint->rotatorAngles = {{removed, 10.0f}, {s.wheel, 45.0f}};
    s.checkpoint->draggerDisplacements = {{removed, 1.0f}, {s.lift, 1.0f}};
    s.checkpoint->characterLocators = {nobody, gone, removedLocator, unmoving, good};
    // Destroyed after the lists were filled, so the entries are still there but refer to objects
    // that no longer exist. A destroyed character is reported with the same words as one that was
    // never chosen.
    engine::Object::Destroy(removed->gameObject());
    engine::Object::Destroy(goneWalker->gameObject());
    engine::Object::Destroy(removedLocator->gameObject());
    s.world.Step();

    s.checkpoint->OnExecute();
    EXPECT_FLOAT_EQ(s.wheel->motionInfo.CurrentAngle, 45.0f);
    EXPECT_FLOAT_EQ(s.lift->motionInfo.CurrentDisplacement, 1.0f);
    // The good locator stands exactly on the fixed face. The lift's face has only risen to 1.5, so
    // it is not the nearest.
    EXPECT_EQ(s.walkerLocomotion->placedOn, s.fixed);
    // The removed locator also named this walker, so a second teleport would show that it had been
    // used.
    EXPECT_EQ(s.walkerLocomotion->teleports, 1) << "only the good locator placed the walker";
    EXPECT_EQ(s.checkpoint->status, Status::Finish);
}

TEST(CharacterLocator, PutsATotemOnTheNearestFaceWithItsOwnFacesFollowingAtOnce) {
    totemtest::TotemScene s(false);
    RegisterLogicTypes();
    totemtest::TotemParts parts = s.MakeTotem("Totem", {0, 0, 0});
    auto* totemCharacter = parts.totem->gameObject()->AddComponent<AICharacter>();
    // The totem is its own locomotion, so the locator moves it through the same call as a walking
    // character.
    totemCharacter->baseCharLocomotion = parts.totem;
    const std::vector<NavFace*> row = s.Row(3);
    auto* locator = s.world.Spawn<CharacterLocator>("By The Door");
    // Slightly off the third face, which lies at x 2. The totem has to end at 2 and not at 2.1,
    // which shows that it takes the face's position and not the locator's.
    locator->transform()->SetPosition({2.1f, 0, 0});
    locator->character = totemCharacter;
    s.world.Step();

    locator->TeleportCharacter();
    navtest::ExpectNear({2, 0, 0}, parts.totem->transform()->position());
    // The totem must also know the face it stands on, or its next move would start from the wrong
    // place.
    EXPECT_EQ(parts.totem->currentStep()->currentFace(), row[2]);
    // Refreshed before the next frame.
    navtest::ExpectNear({2, 1, 0}, parts.top->navFace()->worldPosition);
}

TEST(CharacterLocator, WithoutAWalkableFaceItLogsAndPlacesNothing) {
    navtest::NavScene s;
    RegisterLogicTypes();
    auto* locomotion = s.world.Spawn<PlacedLocomotion>("Walker");
    auto* walker = locomotion->gameObject()->AddComponent<AICharacter>();
    walker->baseCharLocomotion = locomotion;
    auto* locator = s.world.Spawn<CharacterLocator>("Nowhere");
    // Character and locomotion are both present, so the only thing missing is a face to stand on,
    // and the error can have no other cause.
    locator->character = walker;
    s.world.Step();
    s.world.log().ExpectError("CharacterLocator: Nowhere couldn't find a nav face in it's world position");
    locator->TeleportCharacter();
    EXPECT_EQ(locomotion->teleports, 0);
}

TEST(CharacterLocator, PreviewsTheCharacterOnceWhenSelectedOrAlwaysWithPreviewSet) {
    testkit::TestWorld world;
    auto* walker = world.Spawn<AICharacter>("Walker");
    engine::Mesh* body = engine::Mesh::Create("Body");
    // Three vertices, so the recorded vertex count can be matched to this mesh.
    body->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    walker->gameObject()->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh =
        engine::Ref<engine::Mesh>(body);
    auto* locator = world.Spawn<CharacterLocator>("Beside The Switch");
    locator->transform()->SetPosition({2, 0, 1});
    locator->character = walker;
    using engine::GizmoRecorder;
    // Clears the recorder first, so each result counts one round of drawing. The general call
    // comes every time and the selected one is added after it, which is how a selected object gets
    // both.
    auto drawn = [&](bool selected) {
        GizmoRecorder::Clear();
        locator->OnDrawGizmos();
        if (selected) locator->OnDrawGizmosSelected();
        return GizmoRecorder::meshes().size();
    };

    // Neither selected nor set to preview, so the general call alone draws no mesh.
    EXPECT_EQ(drawn(false), 0u);
    ASSERT_EQ(drawn(true), 1u);
    EXPECT_EQ(GizmoRecorder::meshes()[0].vertexCount, 3);
    EXPECT_FLOAT_EQ(GizmoRecorder::meshes()[0].colour.b, 1.0f);
    EXPECT_FLOAT_EQ(GizmoRecorder::meshes()[0].colour.a, 0.7f);
    // The locator stands at height 0, and the line runs from 1 to 2 units above it.
    ASSERT_EQ(GizmoRecorder::lines().size(), 1u);
    navtest::ExpectNear({2, 1, 1}, GizmoRecorder::lines()[0].from);
    navtest::ExpectNear({2, 2, 1}, GizmoRecorder::lines()[0].to);
    ASSERT_EQ(GizmoRecorder::icons().size(), 1u);
    EXPECT_EQ(GizmoRecorder::icons()[0].name, "char_locator");
    EXPECT_EQ(GizmoRecorder::color(), engine::Color(1, 1, 1, 1)) << "the caller's colour is put back";

    locator->preview = true;
    EXPECT_EQ(drawn(false), 1u);
    // With preview set, the general call has already drawn the mesh, so the selected call has to
    // leave it out. The count would be 2 if both drew it.
    EXPECT_EQ(drawn(true), 1u) << "drawn once, not again for the selection";
    locator->character = nullptr;
    // Without a character there is no mesh to show, even with preview set and the locator
    // selected.
    EXPECT_EQ(drawn(true), 0u);
}

TEST(CheckpointNode, ForcesOnlyTheEnabledOlderGearedDriversToFollowTheirInputs) {
    olddrivers::OlderDriverScene s;
    auto wheel = s.AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>(
        "Wheel", Vector3::zero, nullptr,
        [](DEPRECATED_RotatorDriver& d, auto&) { d.axis = Vector3::forward; });
    // Builds a wheel that follows the first one at half its angle. It is made twice with the same
    // settings, so the two differ only in being enabled or not.
    auto gearedWheel = [&](const std::string& name) {
        return s.AddRig<DEPRECATED_RotatorGearedDriver, DEPRECATED_RotatorLinearActuator>(
            name, {0, 5, 0}, nullptr, [&](DEPRECATED_RotatorGearedDriver& d, auto&) {
                d.axis = Vector3::forward;
                d.gearMultiplier = 0.5f;
                d.inputDriver = wheel.driver;
                d.inputActuator = wheel.actuator;
            });
    };
    auto enabledWheel = gearedWheel("Geared Wheel");
    auto disabledWheel = gearedWheel("Disabled Geared Wheel");
    // Disabled before the first step, so it has had no chance to follow its input.
    disabledWheel.driver->SetEnabled(false);
    auto slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
        "Slide", Vector3::zero, nullptr, [](DEPRECATED_DraggerDriver& d, auto&) {
            d.minDisplacement = -10.0f;
            d.maxDisplacement = 10.0f;
        });
    auto gearedSlide = s.AddRig<DEPRECATED_DraggerGearedDriver, DEPRECATED_DraggerLinearActuator>(
        "Geared Slide", {0, 5, 0}, nullptr, [&](DEPRECATED_DraggerGearedDriver& d, auto&) {
            // The limit of 4 leaves room for the 3 units used below, so the result is not cut off
            // by it.
            d.maxDisplacement = 4.0f;
            d.inputDriver = slide.driver;
            d.inputActuator = slide.actuator;
        });
    auto* checkpoint = s.scene.world.Spawn<CheckpointNode>("cp-gears");
    s.scene.world.Step();
    // The inputs are moved after the step and no further step follows, so the geared drivers can
    // only catch up through the checkpoint's own call.
    wheel.driver->ForceCurrentAngle(180.0f);
    slide.driver->ForceDisplacement(3.0f);

    checkpoint->OnExecute();
    // 180 degrees at a multiplier of 0.5 gives 90. The disabled wheel has the same input and stays
    // at 0.
    EXPECT_NEAR(enabledWheel.driver->currentAngle(), 90.0f, 1e-3f);
    EXPECT_EQ(disabledWheel.driver->currentAngle(), 0.0f);
    EXPECT_EQ(gearedSlide.driver->currentDisplacement(), 3.0f);
}

TEST(CheckpointNode, ListsNothingBelowItselfAndCountsAsFinishedPlaying) {
    logictest::LogicScene s;
    auto* named = s.Add<CheckpointNode>("cp-named");
    // An empty name is replaced with the default during initialisation, while a name that is
    // already set is kept.
    auto* unnamed = s.Add<CheckpointNode>("");
    logictest::ProbeNode* below = s.Probe("Below");
    logictest::Connect(named, below);
    s.Init();
    EXPECT_EQ(named->name, "cp-named");
    EXPECT_EQ(unnamed->name, "Checkpoint");
    EXPECT_EQ(unnamed->info(), "Checkpoint");
    // The probe is connected below, but a checkpoint reports no children. Whatever asks it whether
    // the play below has finished therefore does not wait for nodes after it.
    EXPECT_TRUE(named->childNodes().empty());
    EXPECT_TRUE(named->HasFinishedPlaying()) << "the probe below is Idle, but is not listed";
    EXPECT_EQ(named->icon(), "\xEF\x83\x87");
    // The icon follows this flag when asked, so a checkpoint that is not used for resuming shows
    // none.
    named->useForSaveResume = false;
    EXPECT_EQ(named->icon(), "");
}

}  // namespace
