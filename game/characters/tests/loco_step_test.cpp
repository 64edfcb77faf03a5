// Where a step puts a character along the way, which face it counts as on, and how steps compare.

#include "game/characters/loco_step.h"

#include <gtest/gtest.h>

#include "testkit/game/nav_test_scene.h"

using namespace navtest;
using StepType = LocoStep::LocoStepType;

namespace {

/// Two flats 4 apart along x, so the linked sides (a's +x side, b's -x side) lie 3 apart in the world.
struct TwoFaces {
    // The faces and edges live in this scene, and the raw pointers below only point into it, so a
    // test needs its `TwoFaces` for as long as it uses them.
    NavScene scene{TopView()};
    NavFace* a = scene.Flat({0, 0, 0});
    NavFace* b = scene.Flat({4, 0, 0});
    NavEdge* aRight = nullptr;
    NavEdge* aLeft = nullptr;
    NavEdge* bLeft = nullptr;
    NavEdge* bRight = nullptr;

    // Sides are picked by world direction once the scene is linked: `aRight` and `bLeft` are the
    // linked pair, while `aLeft` and `bRight` are the outer sides, away from the gap.
    TwoFaces() {
        scene.Relink();
        aRight = a->GetEdgeClosestToDirection(Vector3::right);
        aLeft = a->GetEdgeClosestToDirection(Vector3::left);
        bLeft = b->GetEdgeClosestToDirection(Vector3::left);
        bRight = b->GetEdgeClosestToDirection(Vector3::right);
    }
};

}  // namespace

TEST(LocoStep, PositionAndFaceAlongTheStep) {
    TwoFaces f;
    // The expected positions in the table rest on these two: an edge lies 0.5 from its face's
    // centre, so a spans x from -0.5 to 0.5 and b from 3.5 to 4.5.
    ExpectNear({0.5f, 0, 0}, f.aRight->worldPosition);
    ExpectNear({3.5f, 0, 0}, f.bLeft->worldPosition);

    // Which setter builds the step. `SetStep` takes no step type, so a `Normal` row must expect
    // `StepType::Normal`; a `ToEdge` row hands its own type to `SetStepToNavEdge`.
    enum class Make { Normal, ToEdge };
    struct Case {
        const char* label;
        Make make;
        NavFace* from;
        NavEdge* fromEdge;
        NavFace* to;
        NavEdge* toEdge;
        StepType type;
        float progress;
        Vector3 expected;
        // The face the character should count as on. It follows the half the progress is in, even
        // where the position falls back to the start centre: "no edges" at 0.75 stands at a's
        // centre but counts as on b.
        NavFace* face;
    };
    // The rows use a halfway point of 0.5, so each half rescales its share of the progress to
    // 0..1. At 0.25 a normal step is half through its first half: from centre 0 to edge 0.5 gives
    // 0.25. With one edge missing, both halves meet at the other: without an end edge, 0.75 is
    // midway from 0.5 to 4, which is 2.25; without a start edge, 0.25 is midway from 0 to 3.5,
    // which is 1.75. An `EndAtEdge` step enters b at its far side, 4.5, and finishes at 3.5.
    const Case cases[] = {
        {"start", Make::Normal, f.a, f.aRight, f.b, f.bLeft, StepType::Normal, 0.0f, {0, 0, 0}, f.a},
        {"quarter", Make::Normal, f.a, f.aRight, f.b, f.bLeft, StepType::Normal, 0.25f, {0.25f, 0, 0}, f.a},
        {"half-way is still the first half, at the start edge",
         Make::Normal,
         f.a,
         f.aRight,
         f.b,
         f.bLeft,
         StepType::Normal,
         0.5f,
         {0.5f, 0, 0},
         f.a},
        {"just past half-way jumps to the linked edge",
         Make::Normal,
         f.a,
         f.aRight,
         f.b,
         f.bLeft,
         StepType::Normal,
         0.5000001f,
         {3.5f, 0, 0},
         f.b},
        {"end", Make::Normal, f.a, f.aRight, f.b, f.bLeft, StepType::Normal, 1.0f, {4, 0, 0}, f.b},
        {"progress beyond 1 stays at the end",
         Make::Normal,
         f.a,
         f.aRight,
         f.b,
         f.bLeft,
         StepType::Normal,
         1.5f,
         {4, 0, 0},
         f.b},
        {"no end face: the start centre",
         Make::Normal,
         f.a,
         f.aRight,
         nullptr,
         f.bLeft,
         StepType::Normal,
         0.75f,
         {0, 0, 0},
         nullptr},
        {"no edges: the start centre",
         Make::Normal,
         f.a,
         nullptr,
         f.b,
         nullptr,
         StepType::Normal,
         0.75f,
         {0, 0, 0},
         f.b},
        {"no end edge, first half: towards the start edge",
         Make::Normal,
         f.a,
         f.aRight,
         f.b,
         nullptr,
         StepType::Normal,
         0.25f,
         {0.25f, 0, 0},
         f.a},
        {"no end edge, second half: from the start edge",
         Make::Normal,
         f.a,
         f.aRight,
         f.b,
         nullptr,
         StepType::Normal,
         0.75f,
         {2.25f, 0, 0},
         f.b},
        {"no start edge, first half: towards the end edge",
         Make::Normal,
         f.a,
         nullptr,
         f.b,
         f.bLeft,
         StepType::Normal,
         0.25f,
         {1.75f, 0, 0},
         f.a},
        {"end at edge, just past half-way: the far edge",
         Make::ToEdge,
         f.a,
         f.aRight,
         f.b,
         f.bLeft,
         StepType::EndAtEdge,
         0.5000001f,
         {4.5f, 0, 0},
         f.b},
        {"end at edge, at the end: the end edge",
         Make::ToEdge,
         f.a,
         f.aRight,
         f.b,
         f.bLeft,
         StepType::EndAtEdge,
         1.0f,
         {3.5f, 0, 0},
         f.b},
        {"start at edge crosses the start face edge to edge",
         Make::ToEdge,
         f.a,
         f.aLeft,
         f.a,
         f.aRight,
         StepType::StartAtEdge,
         0.25f,
         {0, 0, 0},
         f.a},
        {"teleport onto an edge: on the edge through the first half",
         Make::ToEdge,
         f.a,
         f.aRight,
         f.a,
         f.aRight,
         StepType::StartAtEdge,
         0.4f,
         {0.5f, 0, 0},
         f.a},
        {"teleport onto an edge: then to the centre",
         Make::ToEdge,
         f.a,
         f.aRight,
         f.a,
         f.aRight,
         StepType::StartAtEdge,
         1.0f,
         {0, 0, 0},
         f.a},
        {"no start face: defined, at the origin",
         Make::Normal,
         nullptr,
         nullptr,
         f.b,
         f.bLeft,
         StepType::Normal,
         0.25f,
         {0, 0, 0},
         nullptr},
    };
    // One step serves all the rows, so a setter that left a value from the row before would show
    // here. The last row, for one, must bring the type back from `StartAtEdge` to `Normal`.
    LocoStep step;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.make == Make::Normal)
            step.SetStep(c.from, c.fromEdge, c.to, c.toEdge, c.progress, 0.5f);
        else
            step.SetStepToNavEdge(c.from, c.fromEdge, c.to, c.toEdge, c.progress, 0.5f, c.type);
        EXPECT_EQ(step.locoStepType, c.type);
        // Compared with a tolerance, since a progress of 0.5000001 already lies a tiny way past
        // the linked edge.
        ExpectNear(c.expected, step.GetCurrentWorldPosition());
        EXPECT_EQ(step.currentFace(), c.face);
    }

    // The jump at half-way covers the whole gap between the linked edges in one step of progress.
    step.SetStep(f.a, f.aRight, f.b, f.bLeft, 0.5f, 0.5f);
    // Taken before `SetProgress` moves the same step on: x is 0.5 here and about 3.5 afterwards,
    // hence the distance of 3.
    const Vector3 atHalf = step.GetCurrentWorldPosition();
    // Changes the progress alone; the faces, edges and halfway point stay as `SetStep` left them.
    step.SetProgress(0.5000001f);
    EXPECT_NEAR(Vector3::Distance(atHalf, step.GetCurrentWorldPosition()), 3.0f, 1e-5f);
}

TEST(LocoStep, SettingAStepRewritesItsHalvesInPlace) {
    TwoFaces f;
    LocoStep step;
    // Kept to compare addresses after the step has been set twice, so that code holding a pointer
    // to a half can rely on it.
    const LocoHalfStep* start = &step.start;
    const LocoHalfStep* end = &step.end;
    // The halfway point of a step that no setter has touched yet.
    EXPECT_FLOAT_EQ(step.halfwayParam, 0.5f);

    // A halfway point of 0.4 differs from the default, so the check below shows that the argument
    // is stored.
    step.SetStepToNavEdge(f.a, f.aLeft, f.b, f.bLeft, 0.3f, 0.4f, StepType::EndAtEdge);
    // A step that ends at an edge runs its halves the other way round from a normal one: first
    // from the start edge to the face, then on to the end edge.
    EXPECT_EQ(step.start.direction, LocoHalfStep::Direction::ToFace);
    EXPECT_EQ(step.end.direction, LocoHalfStep::Direction::ToEdge);
    EXPECT_EQ(step.start.fromLocator(), f.aLeft);
    EXPECT_EQ(step.end.toLocator(), f.bLeft);
    EXPECT_FLOAT_EQ(step.halfwayParam, 0.4f);

    // Reverses the faces and drops the start edge, so the directions, edges, type and halfway
    // point of the previous step all have to be replaced. The null edge must overwrite `aLeft`
    // rather than leave it standing.
    step.SetStep(f.b, nullptr, f.a, f.aRight, 0.6f, 0.5f);
    EXPECT_EQ(&step.start, start);
    EXPECT_EQ(&step.end, end);
    EXPECT_EQ(step.start.direction, LocoHalfStep::Direction::ToEdge);
    EXPECT_EQ(step.start.face, f.b);
    EXPECT_EQ(step.start.edge, nullptr);
    EXPECT_EQ(step.end.direction, LocoHalfStep::Direction::ToFace);
    EXPECT_EQ(step.end.fromLocator(), f.aRight);
    // In a normal step the second half ends on the face itself, so its target locator is the face
    // and not an edge.
    EXPECT_EQ(step.end.toLocator(), f.a);
    EXPECT_EQ(step.locoStepType, StepType::Normal);
    // 0.6 lies past the halfway point of 0.5, so the current half is the end one, returned as the
    // member itself and not as a copy.
    EXPECT_FALSE(step.inFirstHalf());
    EXPECT_EQ(&step.currentHalfStep(), end);
}

TEST(LocoStep, OverlapsWhenTheStepsShareAnyFace) {
    // Bare faces without a scene or edges are enough, because the overlap depends only on which
    // faces the steps name.
    NavFace a, b, c, d;
    LocoStep one;
    LocoStep other;
    one.SetStep(&a, nullptr, &b, nullptr, 0, 0.5f);
    const struct {
        NavFace* from;
        NavFace* to;
        bool overlaps;
    } cases[] = {
        {&c, &d, false}, {&c, &b, true}, {&a, &d, true}, {&b, &c, true}, {&c, &a, true},
    };
    // Asked both ways round, as the answer must not depend on which step is the caller. A face
    // counts in either role: b ends `one` but starts the step from b to c.
    for (const auto& k : cases) {
        other.SetStep(k.from, nullptr, k.to, nullptr, 0, 0.5f);
        EXPECT_EQ(one.Overlaps(other), k.overlaps);
        EXPECT_EQ(other.Overlaps(one), k.overlaps);
    }
}

TEST(LocoStep, TransitionsAndMovementsByFaceType) {
    // `flat` keeps its default type, which counts as neither stairs nor ladder.
    NavFace flat, stairs, stairs2, ladder, ladder2;
    stairs.navFaceType = stairs2.navFaceType = FaceType::Stairs;
    ladder.navFaceType = ladder2.navFaceType = FaceType::Ladder;
    const struct {
        NavFace* from;
        NavFace* to;
        // A transition has the type on exactly one of its two faces, a movement on both. Stairs to
        // ladder is therefore a transition of both kinds, and a step with a null face is neither,
        // whichever end is missing.
        bool stairTransition, ladderTransition, stairMovement, ladderMovement;
    } cases[] = {
        {&flat, &stairs, true, false, false, false},    {&stairs, &stairs2, false, false, true, false},
        {&ladder, &flat, false, true, false, false},    {&ladder, &ladder2, false, false, false, true},
        {&stairs, &ladder, true, true, false, false},   {&stairs, nullptr, false, false, false, false},
        {nullptr, &ladder, false, false, false, false},
    };
    LocoStep step;
    for (const auto& c : cases) {
        // Progress stays at 0, in the first half, yet flat to stairs is already a stair
        // transition: the answer looks at both ends and not just at the current face.
        step.SetStep(c.from, nullptr, c.to, nullptr, 0, 0.5f);
        EXPECT_EQ(step.StairTransition(), c.stairTransition);
        EXPECT_EQ(step.LadderTransition(), c.ladderTransition);
        EXPECT_EQ(step.StairMovement(), c.stairMovement);
        EXPECT_EQ(step.LadderMovement(), c.ladderMovement);
    }
}
