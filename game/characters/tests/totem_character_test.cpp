// The totem dragged through the input device across rows of faces: move timing and leftover time,
// the choice of the next face, the adjacency scan, the interpolation's hand-over, the depth offset,
// sound, teleports and set-up, riders, the touch driver and the developer drawing.

#include "game/characters/totem_character.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/gizmo_recorder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "game/characters/totem_face_interpolator.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/services/final_update_service.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/save.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/nav/nav_blocker.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/test_locomotion.h"
#include "testkit/game/totem_scene.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using navtest::ExpectNear;
using totemtest::TotemParts;
using totemtest::TotemScene;

constexpr float kStep = TotemFaceInterpolator::kDepthOffsetStep;

/// A scene of one totem on the first of a row of faces, set up by its first frame.
struct RowScene : TotemScene {
    TotemParts parts;
    std::vector<NavFace*> row;
    TotemCharacter* totem = nullptr;

    // The order matters: whatever the callback spawns exists before the row, and the totem exists
    // before its faces. The single step at the end runs set-up, so tests built on this scene start
    // with the totem already standing on row[0].
    explicit RowScene(int faces = 5, const std::function<void(TotemScene&)>& first = {}) {
        if (first) first(*this);  // characters before the faces, which the service caches them with
        parts = MakeTotem("Totem", {0, 0, 0});
        totem = parts.totem;
        row = Row(faces);
        world.Step();
    }
    /// The face the totem stands on (its locomotion step's).
    NavFace* Standing() const { return totem->currentStep()->start.face; }
    /// Finger down on the totem, then moved to the point; the drag goes on from there.
    void DragTo(Vector3 point) { BeginDrag({0, 0.5f, 0}, point); }
};

// Filters the sound engine's log down to events posted on one object and keeps their order, so a
// test can compare the whole sequence. The log is shared by the process; reset it first when
// earlier posts would matter.
std::vector<std::string> PostsOn(const std::string& objectName) {
    std::vector<std::string> out;
    for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent && call.objectName == objectName)
            out.push_back(call.name);
    return out;
}

TEST(TotemCharacter, SetsUpOnTheNearestFaceWithTheTotemLoadOrderAndASceneWideRegistry) {
    TotemScene scene;
    TotemParts a = scene.MakeTotem("A", {0, 0, 0});
    // Placed 0.2 off the centre of the fourth face, so set-up has to pick the nearest face and
    // snap to it rather than find an exact match.
    TotemParts b = scene.MakeTotem("B", {3, 0, 0.2f});
    std::vector<NavFace*> row = scene.Row(4);
    scene.world.Step();

    EXPECT_EQ(a.totem->loadOrder, GameLogic::Save::LoadOrder::Totem);
    EXPECT_EQ(a.totem->currentFace(), row[0]);
    EXPECT_EQ(b.totem->currentFace(), row[3]);
    // The transform carries the depth offset on top of the logical position. Taking the offset
    // away leaves (3, 0, 0), the centre of the face, with the 0.2 gone.
    ExpectNear({3, 0, 0}, b.totem->transform()->position() - b.totem->interpolator().depthOffset);
    EXPECT_FALSE(row[3]->enable) << "the totem covers the face it stands on";
    EXPECT_EQ(a.totem->totemCount(), 2);
    EXPECT_NE(a.totem->totemId(), b.totem->totemId());
    EXPECT_EQ(a.totem->recordedFaces().size(), 5u);
    // Asked through A about a face of B: the lookup covers the totems of the whole scene, not just
    // the one it is called on. A floor face belongs to none and gives null.
    EXPECT_EQ(a.totem->DoesFaceBelongToAnyTotem(b.top->navFace()), b.totem);
    EXPECT_EQ(a.totem->DoesFaceBelongToAnyTotem(row[1]), nullptr);
    EXPECT_TRUE(a.totem->atRest());
}

// With no face in the scene there is nothing to snap to: the current face stays null and the
// authored position is left alone.
TEST(TotemCharacter, WithoutAFaceNearStaysWhereTheSceneHasIt) {
    TotemScene scene;
    TotemParts parts = scene.MakeTotem("Totem", {2, 0, 2});
    scene.world.Step();
    EXPECT_EQ(parts.totem->currentFace(), nullptr);
    ExpectNear({2, 0, 2}, parts.totem->transform()->position());
}

TEST(TotemCharacter, RecordsAtMostSeventeenFacesWithOneErrorLine) {
    TotemScene scene;
    TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
    engine::GameObject* extra = scene.world.Create("Extra", parts.totem->gameObject());
    // A totem from MakeTotem records five faces of its own, so thirteen more make eighteen, one
    // over the limit of seventeen.
    for (int i = 0; i < 13; ++i) scene.Holder("Extra Face", extra, {0, 2.0f + i, 0}, Vector3::up, {});
    // Announced before the step because the error is logged during set-up, which that step runs.
    scene.world.log().ExpectError("only the first");
    scene.world.Step();
    EXPECT_EQ(parts.totem->recordedFaces().size(), TotemCharacter::_navFacesPerTotem);
}

TEST(TotemCharacter, AMoveLastsOneOverSpeedAndEmitsParticles) {
    struct Case {
        float speed;
        float seconds;
    };
    // Duration is one over the speed: 10 gives 0.1 s. Zero and negative speeds have no usable
    // reciprocal and fall back to 1 s.
    for (const Case c : {Case{10.0f, 0.1f}, Case{0.0f, 1.0f}, Case{-2.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        RowScene s;
        auto* particles = s.world.Spawn<engine::ParticleSystem>("Dust");
        s.totem->moveParticles = particles;
        s.totem->speed = c.speed;
        // Starts the move directly, without finger or scan, joining the edges on which the two
        // faces meet: +x of the first and -x of the second. Duration and particles are checked
        // with no frame in between, so both come from the call itself.
        s.totem->MoveFromTo(s.row[0], s.row[0]->GetEdgeClosestToDirection({1, 0, 0}), s.row[1],
                            s.row[1]->GetEdgeClosestToDirection({-1, 0, 0}));
        EXPECT_FLOAT_EQ(s.totem->interpolator().duration(), c.seconds);
        EXPECT_EQ(particles->emittedCount(), TotemCharacter::kMoveParticleCount);
    }
}

TEST(TotemCharacter, AContinuousDragCarriesLeftoverTimeAcrossSeveralFaces) {
    RowScene s(6);
    // Much longer than one move, which takes 0.1 s at the default speed, so one frame has to
    // finish several moves and pass the remainder on.
    engine::Time::SetFrameTime(0.25f);
    s.DragTo({10, 0.5f, 0});
    // The frame that chose the first move ran none of it; the next 0.25 s crosses two faces and is
    // 0.05 s into the third.
    EXPECT_EQ(s.Standing(), s.row[0]);
    EXPECT_FALSE(s.totem->atRest());
    // Sending the finger event also runs one frame. Its 0.25 s is spent as 0.1 + 0.1 + 0.05, which
    // leaves the third move at progress 0.5.
    s.Finger(TouchPhase::Moved, {10, 0.5f, 0});
    const TotemFaceInterpolator& interp = s.totem->interpolator();
    EXPECT_EQ(interp.originFace, s.row[2]);
    EXPECT_EQ(interp.destinationFace, s.row[3]);
    EXPECT_NEAR(interp.elapsedTime(), 0.05f, 1e-5f);
    EXPECT_NEAR(interp.progress, 0.5f, 1e-4f);
}

TEST(TotemCharacter, StopsOnReleaseAtTheFaceItReaches) {
    RowScene s;
    s.DragTo({10, 0.5f, 0});
    // The move to row[1] has already been chosen when the finger lifts. It runs to its end, and no
    // further move is chosen although the finger was last seen far beyond the row.
    s.Finger(TouchPhase::Ended, {10, 0.5f, 0});
    s.world.Step(10);
    EXPECT_TRUE(s.totem->atRest());
    EXPECT_EQ(s.Standing(), s.row[1]);
    EXPECT_FALSE(s.totem->touched);
    EXPECT_FALSE(s.totem->dragActive());
}

TEST(TotemCharacter, LeavesTheFingerOnTheCurrentFaceWhenItIsNearerThanAnyNeighbour) {
    RowScene s;
    // The finger is 0.45 from the centre of row[0] and 0.55 from that of row[1], so staying put is
    // the nearer choice. Height plays no part, as the camera looks straight down.
    s.DragTo({0.45f, 0.5f, 0});
    s.world.Step(5);
    EXPECT_TRUE(s.totem->atRest());
    EXPECT_EQ(s.Standing(), s.row[0]);
    EXPECT_NE(s.totem->adjacentNavEdges()[0], nullptr) << "the neighbour was found, only not nearer";
    EXPECT_EQ(s.totem->adjacentNavEdges()[0]->navFace, s.row[1]);
}

TEST(TotemCharacter, OfTwoNeighboursAtEqualDistanceTheFirstInBaseEdgeOrderWins) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        TotemScene scene;
        TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
        // Swapped before the first step, so set-up already sees the new order. In the default
        // order the edge towards +x comes before the one towards +z.
        if (swapped) std::swap(parts.totem->navEdges[0], parts.totem->navEdges[2]);
        NavFace* origin = scene.Flat({0, 0, 0});
        NavFace* east = scene.Flat({1, 0, 0});
        NavFace* north = scene.Flat({0, 0, 1});
        scene.world.Step();
        // The point (1, 1) on the floor plane is 1 from the centres of both east and north and
        // about 1.41 from the origin, so both beat staying and tie with each other. A later
        // candidate must be strictly nearer to replace an earlier one.
        scene.BeginDrag({0, 0.5f, 0}, {1, 0.5f, 1});
        EXPECT_EQ(parts.totem->currentFace(), origin);
        EXPECT_EQ(parts.totem->interpolator().destinationFace, swapped ? north : east);
    }
}

/// Blocks totems between two given edges.
class PairBlocker : public NavBlocker {
  public:
    const NavEdge* a = nullptr;
    const NavEdge* b = nullptr;
    // Matches the pair in either order, so the result does not depend on which side the caller
    // names first. While a and b are still null, no pair of real edges matches.
    bool IsBlockingConnection(const NavEdge* edgeA, const NavEdge* edgeB) const override {
        return (edgeA == a && edgeB == b) || (edgeA == b && edgeB == a);
    }
};

// One neighbour, five situations. The last two are controls: a blocker of another type and an
// empty floor must both let the totem through, which shows that the refusals come from the
// obstacle and not from the scene.
TEST(TotemCharacter, NeverEntersAnOccupiedStairDoorOrBlockedNeighbour) {
    enum class Kind { Walker, Stairs, Blocker, OtherBlockerBit, None };
    for (const Kind kind : {Kind::Walker, Kind::Stairs, Kind::Blocker, Kind::OtherBlockerBit, Kind::None}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TotemScene scene;
        PairBlocker* blocker = nullptr;
        if (kind == Kind::Walker) {
            // Created ahead of the faces, because the service caches characters together with the
            // faces.
            engine::GameObject* object = scene.world.Create("Walker");
            object->transform()->SetPosition({1, 0, 0});
            object->AddComponent<SubtractedCharacterLocomotion>()->navPermissions = 15;
        }
        if (kind == Kind::Blocker || kind == Kind::OtherBlockerBit) {
            blocker = scene.world.Spawn<PairBlocker>("Blocker");
            // Same blocker and same pair of edges in both cases, only the type differs, so type 3
            // shows that totems ignore blockers not meant for them.
            blocker->type = kind == Kind::Blocker ? TotemCharacter::kTotemBlockerType : 3;
        }
        TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
        scene.Flat({0, 0, 0});
        NavFace* next =
            scene.Add(kind == Kind::Stairs ? navtest::FaceType::Stairs : navtest::FaceType::Flat, {1, 0, 0});
        scene.world.Step();
        if (blocker != nullptr) {
            // The pair is the totem's own base edge and the neighbour's near edge, not two floor
            // edges: the connection being tested is the one from the totem's base. It is filled in
            // after set-up and before the drag starts the scan.
            blocker->a = parts.totem->BaseEdge(0);
            blocker->b = next->GetEdgeClosestToDirection({-1, 0, 0});
        }
        // The finger is far past the only neighbour, so the neighbour is clearly nearer than the
        // current face and distance cannot be what keeps the totem in place.
        scene.BeginDrag({0, 0.5f, 0}, {3, 0.5f, 0});
        scene.world.Step(4);
        const bool moves = kind == Kind::None || kind == Kind::OtherBlockerBit;
        EXPECT_EQ(parts.totem->currentFace(), moves ? next : scene.faces[0].get());
    }
}

TEST(TotemCharacter, DoesNotMoveWhileItsTopFaceIsTurnedAwayFromTheCamera) {
    RowScene s;
    // Turned over after set-up, so the totem stands normally on row[0] and only the facing of its
    // top differs from a drag that would move it.
    s.parts.top->transform()->SetRotation(navtest::UpsideDown());
    s.DragTo({3, 0.5f, 0});
    s.world.Step(3);
    EXPECT_TRUE(s.totem->atRest());
    EXPECT_EQ(s.Standing(), s.row[0]);
}

TEST(TotemCharacter, DoesNotMoveWhileLocomotionIsSwitchedOff) {
    RowScene s;
    // Switched off before the finger goes down, so the touch itself is refused and no drag ever
    // begins.
    s.totem->enableTotemLocomotion = false;
    s.DragTo({3, 0.5f, 0});
    s.world.Step(3);
    EXPECT_EQ(s.Standing(), s.row[0]);
    EXPECT_FALSE(s.totem->touched) << "the router hands a disabled driver no touch";
}

TEST(TotemCharacter, NeverRollsOntoAnotherTotemThatCarriesACharacter) {
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying);
        TotemScene scene;
        if (carrying) {
            // Stands at B's place one unit up, on its top, and is created before the totems and
            // faces so that it is cached with them.
            engine::GameObject* object = scene.world.Create("Rider");
            object->transform()->SetPosition({1, 1, 0});
            object->AddComponent<SubtractedCharacterLocomotion>()->navPermissions = 15;
        }
        TotemParts a = scene.MakeTotem("A", {0, 0, 0});
        TotemParts b = scene.MakeTotem("B", {1, 0, 0});
        std::vector<NavFace*> row = scene.Row(3);
        scene.world.Step();
        scene.BeginDrag({0, 0.5f, 0}, {1, 0.5f, 0});
        scene.world.Step(3);
        // B's top meets A's base edge on screen nearer the camera than the floor under B, which B covers.
        EXPECT_EQ(a.totem->currentFace(), carrying ? row[0] : b.top->navFace());
    }
}

// Follows one move frame by frame. The position slides along the origin's plane up to the shared
// screen edge, then continues on the destination's plane, and the current face and the enabled
// flags change over with it.
TEST(TotemCharacter, CrossesBetweenEdgesThatMeetOnlyOnScreenJumpingAtHalfway) {
    TotemScene scene;
    TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
    NavFace* origin = scene.Flat({0, 0, 0});
    NavFace* below = scene.Flat({1, -3, 0});  // looking down, its -x edge lies on the origin's +x edge
    NavFace* beyond = scene.Flat({2, -3, 0});
    scene.world.Step();
    engine::Time::SetFrameTime(0.025f);  // a quarter of a move
    scene.BeginDrag({0, 0.5f, 0}, {1, 0.5f, 0});
    const TotemFaceInterpolator& interp = parts.totem->interpolator();
    ASSERT_EQ(interp.destinationFace, below);
    EXPECT_EQ(interp.destinationEdge, below->GetEdgeClosestToDirection({-1, 0, 0}));

    // The drag's frames only chose the move, so this is the first quarter of it.
    scene.world.Step();
    ExpectNear({0.25f, 0, 0}, interp.position);
    EXPECT_EQ(parts.totem->currentFace(), origin);
    EXPECT_TRUE(below->enable);
    scene.world.Step();
    // At exactly half the position is still at the origin's height; the drop of three units shows
    // in the frame after.
    ExpectNear({0.5f, 0, 0}, interp.position);
    // Taken in the last frame before the hand-over, to compare with the rotation right after it.
    const engine::Quaternion before = parts.totem->transform()->rotation();
    scene.world.Step();
    ExpectNear({0.75f, -3, 0}, interp.position);
    EXPECT_EQ(parts.totem->currentFace(), below);
    EXPECT_FALSE(below->enable) << "covered from halfway";
    EXPECT_TRUE(origin->enable);
    // Same up and the same heading on both sides: the hand-over keeps the orientation.
    EXPECT_GT(engine::Quaternion::Dot(before, parts.totem->transform()->rotation()), 0.9999f);

    scene.Finger(TouchPhase::Moved, {2, 0.5f, 0});
    // The quarter left of this move and the four frames of the next need five frames. The finger
    // event and these eight steps give nine, so the totem has come to rest on the last face.
    scene.world.Step(8);
    EXPECT_EQ(parts.totem->currentFace(), beyond);
    EXPECT_TRUE(below->enable) << "enabled again when the next move starts from it";
    EXPECT_FALSE(beyond->enable);
}

TEST(TotemFaceInterpolator, QuantisesTheDepthOffsetToWholeStepsHalvesToEven) {
    struct Case {
        float raw;
        float quantised;
    };
    // Divide by the step, round, multiply back. The last three cases sit exactly on a half: 0.5
    // goes to 0, 1.5 to 2 and -1.5 to -2, so ties go to the even step on both sides of zero.
    for (const Case c :
         {Case{-0.8f, 0.0f}, Case{-2.0f, -kStep}, Case{2.7f, 2 * kStep}, Case{0.5f * kStep, 0.0f},
          Case{1.5f * kStep, 2 * kStep}, Case{-1.5f * kStep, -2 * kStep}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_NEAR(TotemFaceInterpolator::QuantiseDepthOffset(c.raw), c.quantised, 1e-5f);
    }
}

// Drives the interpolator alone, without a totem, so that each Advance is a frame of known length.
TEST(TotemFaceInterpolator, KeepsTheMovingMinimumForOneFrameAfterTheMove) {
    TotemScene scene(false);
    NavFace* origin = scene.Flat({0, 0, 0});
    NavFace* destination = scene.Flat({1, 0, 0});
    // Manual offsets replace computed ones, so the expected numbers depend on nothing else in the
    // scene.
    origin->hasManualDepthOffset = destination->hasManualDepthOffset = true;
    destination->manualDepthOffset = -2.0f * kStep;  // drawn two steps nearer the camera
    scene.world.Step();
    TotemFaceInterpolator interp(nullptr);
    interp.TravelFromTo(origin, origin->Edge(0), destination, destination->Edge(0), 0.1f,
                        engine::Quaternion::identity);
    // 0.04 s of a 0.1 s move, so it is still under way. The minimum of the two faces' offsets, 0
    // and -2 steps, is what gets remembered.
    interp.Advance(0.04f);
    const float moving = interp.previousMovingDepthOffset();
    EXPECT_NEAR(moving, -2.0f * kStep, 1e-4f);
    // From here a freshly computed offset would be 0. The next Advance ends the move at 0.14 s and
    // must still show -2 steps, so the value can only be the remembered one; the Advance after
    // that drops it.
    destination->manualDepthOffset = 0.0f;
    interp.Advance(0.1f);  // finished: the last moving minimum still holds
    // Projecting on the camera's forward axis gives the signed depth: negative is nearer the
    // camera.
    EXPECT_NEAR(Vector3::Dot(interp.depthOffset, scene.camera->transform()->forward()), -2.0f * kStep, 1e-4f);
    interp.Advance(0.1f);
    EXPECT_NEAR(interp.depthOffset.magnitude(), 0.0f, 1e-5f);
}

TEST(TotemCharacter, PostsTheStartSoundOnceAcrossADragAndTheStopSoundWhenAFrameBeginsAtRest) {
    // The log outlives a test. Clearing it here keeps out earlier posts on an object of the same
    // name, and clearing it at the end leaves nothing for the next test.
    platform::audio::SoundEngine::Reset();
    RowScene s(6);
    s.DragTo({10, 0.5f, 0});
    s.world.Step(12);  // several faces
    EXPECT_EQ(PostsOn("Totem"), std::vector<std::string>{"totem_move_start"});
    // The finger lifts in the middle of a move, so the stop sound must wait until that move has
    // ended and a frame starts with the totem at rest.
    s.Finger(TouchPhase::Ended, {10, 0.5f, 0});
    s.world.Step(8);
    EXPECT_EQ(PostsOn("Totem"), (std::vector<std::string>{"totem_move_start", "totem_move_stop"}));
    platform::audio::SoundEngine::Reset();
}

TEST(TotemCharacter, TeleportWithoutFacingStandsItUprightKeepingItsHeading) {
    RowScene s;
    const engine::Quaternion onItsSide = engine::Quaternion::AngleAxis(90.0f, Vector3::forward);  // up -> -x
    s.totem->transform()->SetRotation(onItsSide * engine::Quaternion::AngleAxis(30.0f, Vector3::up));
    // The cast selects the overload that takes a facing transform; null stands for no facing, and
    // the totem then works out an upright orientation from its present one.
    s.totem->Teleport(s.row[2], static_cast<engine::Transform*>(nullptr));
    s.world.Step();
    ExpectNear(Vector3::up, s.totem->transform()->up());
    ExpectNear(s.row[2]->worldPosition, s.totem->interpolator().position);
    EXPECT_EQ(s.Standing(), s.row[2]);
}

TEST(TotemCharacter, ATeleportBetweenTwoMovesFreesTheCoveredFaceAndCoversTheNewOne) {
    RowScene s(6);
    s.DragTo({1, 0.5f, 0});
    s.world.Step(4);
    // Ends the drag so that the teleport happens at rest, with row[1] covered and no move in
    // progress.
    s.Finger(TouchPhase::Ended, {1, 0.5f, 0});
    ASSERT_EQ(s.Standing(), s.row[1]);
    EXPECT_FALSE(s.row[1]->enable);
    // The flags are checked before another frame runs, so the teleport itself must free the old
    // face and cover the new one.
    s.totem->Teleport(s.row[4], engine::Quaternion::identity);
    EXPECT_TRUE(s.row[1]->enable);
    EXPECT_FALSE(s.row[4]->enable);
    s.world.Step();
    // Drags from the new place to check that the next move starts from the teleported face: row[4]
    // must be freed by that move and not stay disabled.
    s.BeginDrag({4, 0.5f, 0}, {3, 0.5f, 0});
    s.world.Step(4);
    EXPECT_EQ(s.Standing(), s.row[3]);
    EXPECT_TRUE(s.row[4]->enable);
    EXPECT_FALSE(s.row[3]->enable);
}

TEST(TotemCharacter, ASaveRestoredBeforeSetUpPreventsTheSetUpTeleport) {
    TotemScene scene;
    TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(4);
    // Loaded before the first step. Set-up alone would choose row[0], right under the totem; the
    // saved position (3, 0, 0) names row[3], and ending there shows that set-up did not override
    // it.
    parts.totem->LoadFromJson(R"({"_currentFacePosition":{"x":3,"y":0,"z":0},)"
                              R"("_currentOrientation":{"x":0,"y":0,"z":0,"w":1}})");
    scene.world.Step();
    EXPECT_EQ(parts.totem->currentFace(), row[3]);
}

TEST(TotemCharacter, RetractsHandlesOnlyWhileARiderThatSaysSoIsOnIt) {
    TotemScene scene;
    auto* rider = scene.world.Spawn<testkit::TestLocomotion>("Rider");
    TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
    std::vector<NavFace*> row = scene.Row(3);
    scene.world.Step();
    NavFace* top = parts.top->navFace();
    struct Case {
        NavFace* from;
        NavFace* to;
        float progress;
        bool moving;
        bool expected;
    };
    // During a move either end on the totem's top counts, whatever the progress. When not moving,
    // the destination is ignored, so the fourth case gives false although its destination is the
    // top.
    for (const Case c : {Case{top, top, 0.0f, false, true}, Case{row[1], top, 0.2f, true, true},
                         Case{top, row[1], 0.8f, true, true}, Case{row[1], top, 0.2f, false, false},
                         Case{row[1], row[2], 0.5f, true, false}}) {
        rider->Place(c.from, c.to, c.progress, c.moving);
        EXPECT_EQ(parts.totem->shouldRetractHandles(), c.expected) << c.progress << " " << c.moving;
    }
    // The totem is itself a locomotion character, but it does not count as its own rider.
    EXPECT_FALSE(parts.totem->IsCharacterOnTop(parts.totem));
}

TEST(TotemCharacter, ARiderOnTheTotemLocksTheMoverUnderIt) {
    for (const bool riding : {false, true}) {
        SCOPED_TRACE(riding);
        TotemScene scene;
        RegisterServicesTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        scene.world.Spawn<FinalUpdateService>("Final Pass");
        auto* rider = scene.world.Spawn<testkit::TestLocomotion>("Rider");
        TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
        auto* lift = scene.world.Spawn<Mover>("Lift");
        lift->limits.lockIfCharacterPresent = true;
        // A child of the lift, so the totem stands on a face that the mover carries and the rider
        // is one level further up. Without a rider the lift must stay unlocked, so the totem on
        // the deck does not itself count as the character present.
        NavFaceHolder* deck = scene.Holder("Deck", lift->gameObject(), {0, 0, 0}, Vector3::up, {});
        scene.world.Step();
        ASSERT_EQ(parts.totem->currentFace(), deck->navFace());
        // Placed after the first step, once set-up has put the totem on the deck; the next step
        // lets the mover notice.
        if (riding) rider->Place(parts.top->navFace(), parts.top->navFace(), 0.0f, false);
        scene.world.Step();
        EXPECT_EQ(lift->Locked(), riding);
    }
}

TEST(TotemCharacter, DrawsItsStepAdjacentFacesAndTheRiderWarning) {
    testkit::TestLocomotion* rider = nullptr;
    // The callback runs inside the scene's constructor, so the pointer is already filled in on the
    // next line.
    RowScene s(5, [&](TotemScene& scene) { rider = scene.world.Spawn<testkit::TestLocomotion>("Rider"); });
    s.DragTo({0.2f, 0.5f, 0});  // the scan runs, but no move
    engine::GizmoRecorder::Clear();
    s.totem->OnDrawGizmos();
    const auto& boxes = engine::GizmoRecorder::boxes();
    // Two boxes for the step and one for the adjacent face. The totem stands at the end of the row
    // and so has a single neighbour.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].colour, engine::Color::blue);
    EXPECT_EQ(boxes[1].colour, engine::Color::green);
    ExpectNear(s.row[1]->worldPosition, boxes[2].centre);
    ExpectNear(Vector3::one * 0.4f, boxes[2].size);
    EXPECT_EQ(engine::GizmoRecorder::lines().size(), 2u);

    // Moves the rider onto the top without running a frame: the warning is worked out at drawing
    // time, as a fourth box after the same three.
    rider->Place(s.parts.top->navFace(), s.parts.top->navFace(), 0.0f, false);
    engine::GizmoRecorder::Clear();
    s.totem->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::boxes().size(), 4u);
    EXPECT_EQ(engine::GizmoRecorder::boxes()[3].colour, engine::Color::red);
    ExpectNear(Vector3::one * 1.1f, engine::GizmoRecorder::boxes()[3].size);
}

TEST(TotemCharacter, AsATouchDriverKeepsTheFingerOffsetAndShowsTheTouch) {
    RowScene s;
    engine::Material* stone = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    stone->SetFloat(InteractiveGlow::kGlowInteractiveProperty, 1.0f);
    stone->EnableKeyword(InteractiveGlow::kGlowKeyword);
    s.world.Spawn<engine::MeshRenderer>("Stone", s.totem->gameObject())->SetSharedMaterials({stone});
    // Called by hand because the renderer was added after the set-up frame; the material's
    // property and keyword are set before it.
    s.totem->glow.InstantiateGlowMaterials();
    s.totem->OnHover();
    // Hovering only records the state; the glow amount is read after a frame has passed.
    s.world.Step();
    EXPECT_FLOAT_EQ(s.totem->glow.glowAmount(), InteractiveGlow::kHoverAmount) << "hover reaches the glow";

    s.Finger(TouchPhase::Began, {0.25f, 0.5f, 0.4f});
    EXPECT_TRUE(s.totem->touched);
    // A finger going down marks the totem as touched, but the drag starts only when the finger
    // moves.
    EXPECT_FALSE(s.totem->dragActive());
    s.Finger(TouchPhase::Moved, {1.25f, 0.5f, 0.4f});
    // The totem's own screen point is a quarter of a unit left of and 0.4 units below the finger, so
    // the target is the centre of the next face.
    EXPECT_EQ(s.totem->interpolator().destinationFace, s.row[1]);
    s.Finger(TouchPhase::Stationary, {1.25f, 0.5f, 0.4f});
    EXPECT_TRUE(s.totem->touched) << "held while the finger is down";
    EXPECT_FLOAT_EQ(s.totem->glow.glowAmount(), InteractiveGlow::kFullAmount) << "the glow shows the touch";

    GameTouch touch;
    EXPECT_FALSE(s.totem->CanHandleTap(touch));
    EXPECT_TRUE(s.totem->CanHandleDrag(touch));
    EXPECT_EQ(s.totem->GetDriverName(), "Totem");
    // One flag turns off the whole driver: it reports itself disabled and refuses the same drag it
    // accepted just before.
    s.totem->enableTotemLocomotion = false;
    EXPECT_FALSE(s.totem->Enabled());
    EXPECT_FALSE(s.totem->CanHandleDrag(touch));
}

}  // namespace
