// The stepped locomotion's step geometry: which way a step climbs, where the animator-driven
// character is held on the end face, and which way it faces along the step.

#include "game/characters/character_locomotion.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/characters/loco_step.h"
#include "game/characters/register_characters_types.h"
#include "game/devtools/editor_style.h"
#include "game/logic/register_logic_types.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;
using navtest::ExpectNear;
using FaceType = NavFace::NavFaceType;

namespace {

/// Two hand-posed faces and one edge on each: the start edge on the start face's +x side facing out,
/// the end edge on the end face's -x side facing into it. The end edge's up is +y, its forward +x.
struct StepFixture {
    NavFace start{{0, 0, 0}, Quaternion::identity, false, false};
    NavFace end{{2, 1, 0}, Quaternion::identity, false, false};
    NavEdge startEdge{&start, {0.5f, 0, 0}, Quaternion::identity};
    NavEdge endEdge{&end, {-0.5f, 0, 0}, Quaternion::identity};
    LocoStep step;

    StepFixture(FaceType startType, FaceType endType, float progress) {
        start.navFaceType = startType;
        end.navFaceType = endType;
        startEdge.worldPosition = {0.5f, 0, 0};
        startEdge.worldForward = {0, 0, 1};
        startEdge.worldUp = {0, 1, 0};
        endEdge.worldPosition = {1.5f, 1, 0};
        endEdge.worldForward = {1, 0, 0};
        endEdge.worldUp = {0, 1, 0};
        step.SetStep(&start, &startEdge, &end, &endEdge, progress, 0.5f);
    }
};

TEST(CharacterLocomotionGeometry, RootOffsetByStartFaceTypeAndClimb) {
    struct Case {
        FaceType startType;
        bool up;
        Vector3 expected;  // relative to the end face's centre (2, 1, 0); the end edge lies at (-0.5, 0, 0)
    };
    const Case cases[] = {
        {FaceType::Flat, true, {0, 0, 0}},           {FaceType::Flat, false, {0, 0, 0}},
        {FaceType::Stairs, true, {0, -0.5f, 0}},     {FaceType::Stairs, false, {0, 0.5f, 0}},
        {FaceType::Ladder, true, {-0.5f, -0.5f, 0}}, {FaceType::Ladder, false, {-0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start type " << static_cast<int>(c.startType) << " up " << c.up);
        StepFixture second(c.startType, FaceType::Stairs, 0.75f);
        ExpectNear(c.expected, CharacterLocomotion::GetRootOffset(second.step, c.up));
        StepFixture first(c.startType, FaceType::Stairs, 0.5f);
        ExpectNear(Vector3::zero, CharacterLocomotion::GetRootOffset(first.step, c.up));
    }
}

TEST(CharacterLocomotionGeometry, RootOffsetWithoutAnEndEdgeIsZero) {
    StepFixture f(FaceType::Stairs, FaceType::Stairs, 0.9f);
    f.step.SetStep(&f.start, &f.startEdge, &f.end, nullptr, 0.9f, 0.5f);
    ExpectNear(Vector3::zero, CharacterLocomotion::GetRootOffset(f.step, true));
}

TEST(CharacterLocomotionGeometry, GoingUpComparesTheFaceCentresInTheAnimatorsSpace) {
    NavFace low{{0, 0, 0}, Quaternion::identity, false, false};
    NavFace high{{1, 1, 0}, Quaternion::identity, false, false};
    EXPECT_TRUE(CharacterLocomotion::GoingUp(nullptr, &low, &high));
    EXPECT_FALSE(CharacterLocomotion::GoingUp(nullptr, &high, &low));
    EXPECT_TRUE(CharacterLocomotion::GoingUp(nullptr, &low, &low));  // level counts as up
    EXPECT_FALSE(CharacterLocomotion::GoingUp(nullptr, nullptr, &high));

    // An animator turned upside down sees the climb as a descent.
    testkit::TestWorld world;
    engine::GameObject* animator = world.Create("Animator");
    animator->transform()->SetRotation(Quaternion::AngleAxis(180.0f, Vector3::forward));
    EXPECT_FALSE(CharacterLocomotion::GoingUp(animator->transform(), &low, &high));
    EXPECT_TRUE(CharacterLocomotion::GoingUp(animator->transform(), &high, &low));
}

TEST(CharacterLocomotionGeometry, ForwardFollowsTheStairsEdgesAndOtherwiseCrossesTheFaces) {
    struct Case {
        FaceType startType;
        FaceType endType;
        float progress;
        Vector3 expected;
    };
    const Case cases[] = {
        // First half: out of a flat face through its edge, along the edge off stairs and ladders.
        {FaceType::Flat, FaceType::Stairs, 0.25f, {1, 0, 0}},
        {FaceType::Stairs, FaceType::Flat, 0.25f, {0, 0, 1}},
        {FaceType::Ladder, FaceType::Flat, 0.25f, {0, 0, 1}},
        // Second half: from the edge to a flat face's centre, against the edge onto stairs or ladders.
        {FaceType::Stairs, FaceType::Flat, 0.75f, Vector3(0.5f, 0, 0).normalized()},
        {FaceType::Flat, FaceType::Stairs, 0.75f, {-1, 0, 0}},
        {FaceType::Flat, FaceType::Ladder, 0.75f, {-1, 0, 0}},
        // Two flat faces blend from the start edge's direction to the end face's arrival direction.
        {FaceType::Flat, FaceType::Flat, 0.0f, {1, 0, 0}},
        {FaceType::Flat, FaceType::Flat, 1.0f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.startType) << " to "
                                        << static_cast<int>(c.endType) << " at " << c.progress);
        StepFixture f(c.startType, c.endType, c.progress);
        ExpectNear(c.expected, CharacterLocomotion::GetStepForwardDirection(f.step));
    }
}

TEST(CharacterLocomotionGeometry, ASelectedFaceHolderWithADepthOffsetPreviewsTheCharactersMeshShifted) {
    // Seen from straight above, a depth offset of -0.5 lifts the preview by 0.5.
    navtest::NavScene scene{navtest::TopView()};
    RegisterLogicTypes();
    RegisterCharactersTypes();
    engine::GameObject* holderObject = scene.world.Create("Holder");
    holderObject->SetActive(false);
    holderObject->transform()->SetPosition({3, 0, 0});
    auto* holder = holderObject->AddComponent<NavFaceHolder>();
    holderObject->SetActive(true);

    engine::GizmoRecorder::Clear();
    holder->hasManualDepthOffset = true;
    holder->manualDepthOffset = -0.5f;
    holder->OnDrawGizmosSelected();
    EXPECT_TRUE(engine::GizmoRecorder::meshes().empty()) << "no stepped character in the scene";

    engine::GameObject* character = scene.world.Create("Character");
    character->transform()->SetPosition({0, 0, 1});
    character->AddComponent<CharacterLocomotion>();
    engine::Mesh* mesh = engine::Mesh::Create("Body");
    mesh->SetVertices({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
    const int triangles[] = {0, 1, 2};
    mesh->SetTriangles(triangles);
    character->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);

    holder->OnDrawGizmosSelected();
    ASSERT_EQ(engine::GizmoRecorder::meshes().size(), 1u);
    const engine::GizmoMesh& drawn = engine::GizmoRecorder::meshes()[0];
    EXPECT_EQ(drawn.vertexCount, 3);
    ExpectNear(Vector3(3, 0.5f, 0), drawn.matrix.MultiplyPoint3x4({0, 0, 1}));
    engine::Color orange = EditorStyle::Colour::OrangeLink;
    orange.a = 0.9f;
    EXPECT_EQ(orange, drawn.colour);

    engine::GizmoRecorder::Clear();
    holder->hasManualDepthOffset = false;
    holder->OnDrawGizmosSelected();
    EXPECT_TRUE(engine::GizmoRecorder::meshes().empty()) << "no manual depth offset";
}

}  // namespace
