// Shader planes, fog and world offsets: the clip plane that follows an object, the fog band, the world
// offset kept in property blocks, and the impossible door's plane copies. Each writes only when its
// inputs moved past its threshold; a sentinel value written over theirs shows when they did not.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector4.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanisms/materials/impossible_door_updater.h"
#include "game/mechanisms/materials/shader_clipping_plane.h"
#include "game/mechanisms/materials/shader_fog_center.h"
#include "game/mechanisms/materials/shader_offset_position.h"
#include "testkit/game/material_scene.h"

namespace {

using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Vector3;
using engine::Vector4;
using Slots = std::vector<Material*>;

// Written over a value before a step; if it is still there afterwards, the component did not
// write. None of the expected results equals it.
constexpr Vector4 kSentinel{9.0f, 9.0f, 9.0f, 9.0f};

// Compares each component with a tolerance, because rotations and divisions leave rounding errors
// that an exact comparison would reject.
void ExpectVector4Near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Returns a copy of the block, so a change to it reaches the renderer only when it is handed back
// with SetPropertyBlock.
MaterialPropertyBlock BlockOf(const MeshRenderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block;
}

}  // namespace

// A plane is stored as its normal in x, y, z and the dot product of normal and position in w. Here
// up has turned to (-1, 0, 0) and the object is at (3, 2, 0), so w is -3. Plane1 drives "_Plane0"
// and Plane2 drives "_Plane1".
TEST(ShaderClippingPlane, DrivesItsPlaneFromTheObjectAndHidesTheOther) {
    const struct {
        ClippingPlane plane;
        bool hideOther;
        const char* followed;
        const char* other;
    } cases[] = {
        {ClippingPlane::Plane2, true, "_Plane1", "_Plane0"},
        {ClippingPlane::Plane1, true, "_Plane0", "_Plane1"},
        {ClippingPlane::Plane1, false, "_Plane0", "_Plane1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.followed);
        MaterialScene scene;
        Material* cut = MaterialScene::Make("Cut");
        // With hideOtherPlane off, this value has to survive the step, which proves the second
        // plane is left alone.
        cut->SetVector(c.other, kSentinel);
        auto* clip = scene.world.Spawn<ShaderClippingPlane>("Clip");
        clip->clippingPlane = c.plane;
        clip->hideOtherPlane = c.hideOther;
        // The empty entry checks that a missing material in the list is passed over.
        clip->materials = {cut, nullptr};
        clip->transform()->SetPosition({3.0f, 2.0f, 0.0f});
        clip->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));  // up is -x
        scene.world.Step();
        ExpectVector4Near(cut->GetVector(c.followed), {-1.0f, 0.0f, 0.0f, -3.0f});
        // A hidden plane faces up with offset -1000, which puts it far below the scene; otherwise
        // the sentinel remains.
        ExpectVector4Near(cut->GetVector(c.other),
                          c.hideOther ? Vector4{0.0f, 1.0f, 0.0f, -1000.0f} : kSentinel);
    }
}

// The first step has to write even though nothing has moved yet. After that the offset is compared
// directly and the normal by the squared length of its change, both against 0.001.
TEST(ShaderClippingPlane, ItsFirstStepAlwaysWritesAndLaterStepsOnlyPastOneThousandth) {
    MaterialScene scene;
    Material* cut = MaterialScene::Make("Cut");
    auto* clip = scene.world.Spawn<ShaderClippingPlane>("Clip");
    clip->materials = {cut};
    scene.world.Step();
    ExpectVector4Near(cut->GetVector("_Plane0"), {0.0f, 1.0f, 0.0f, 0.0f});  // at the origin, facing up

    // The rows run in order on one object, so each starts from the state the row before left.
    // Moving sideways by 4 leaves the offset at 0.0005, since only the part of the position along
    // the normal counts. A tilt of 3 degrees moves the normal by about 0.052, or 0.0027 squared,
    // which is past the threshold; 1 degree is not.
    const struct {
        const char* name;
        Vector3 position;
        Vector3 euler;
        bool writes;
    } moves[] = {
        {"still", {0, 0, 0}, {0, 0, 0}, false},
        {"offset moved 0.0005", {0, 0.0005f, 0}, {0, 0, 0}, false},
        {"sideways, in the plane", {4, 0.0005f, 4}, {0, 0, 0}, false},
        {"offset moved 0.002", {0, 0.002f, 0}, {0, 0, 0}, true},
        {"tilted 1 degree (normal moved 0.0003 squared)", {0, 0.002f, 0}, {1, 0, 0}, false},
        {"tilted 3 degrees", {0, 0.002f, 0}, {3, 0, 0}, true},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        // Put back for every row, or a write in an earlier row would pass for one in this row.
        cut->SetVector("_Plane0", kSentinel);
        clip->transform()->SetPosition(move.position);
        clip->transform()->SetEulerAngles(move.euler);
        scene.world.Step();
        // The comparison can be exact: an untouched sentinel comes back unchanged, and a written
        // plane differs from it.
        EXPECT_EQ(cut->GetVector("_Plane0") != kSentinel, move.writes);
    }
}

TEST(ShaderClippingPlane, ItsEditorDrawingIsAFiveByFiveOutlineAcrossItsUp) {
    MaterialScene scene;
    auto* clip = scene.world.Spawn<ShaderClippingPlane>("Clip");
    clip->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    // The recorder is shared by all drawing, so lines left from earlier calls would upset the
    // count of four.
    engine::GizmoRecorder::Clear();
    clip->OnDrawGizmosSelected();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 4u);
    for (const engine::GizmoLine& line : engine::GizmoRecorder::lines()) {
        // Taking the object's position off leaves the corner in local terms, as the object is
        // neither turned nor scaled. Half of the side of 5 gives 2.5 along x and z.
        const Vector3 corner = line.from - Vector3{1.0f, 2.0f, 3.0f};
        EXPECT_NEAR(corner.y, 0.0f, 1e-5f) << "in the plane normal to up";
        EXPECT_NEAR(std::abs(corner.x), 2.5f, 1e-5f);
        EXPECT_NEAR(std::abs(corner.z), 2.5f, 1e-5f);
    }
}

// The parent's y scale of 2 acts on both the position and the length: the top is 5 * 2 = 10 and
// the bottom is 10 - 3 * 2 = 4.
TEST(ShaderFogCenter, TheBandHangsFromTheObjectByItsWorldScaleAndIsWrittenOnlyWhenItMoves) {
    MaterialScene scene;
    Material* fog = MaterialScene::Make("Fog");
    engine::GameObject* parent = scene.world.Create("Parent");
    parent->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    auto* center = scene.world.Create("Center", parent)->AddComponent<ShaderFogCenter>();
    center->transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
    center->fogLength = 3.0f;
    center->materials = {fog};
    scene.world.Step();
    EXPECT_FLOAT_EQ(fog->GetFloat("_YFogMin"), 10.0f) << "the top goes into the minimum";
    EXPECT_FLOAT_EQ(fog->GetFloat("_YFogMax"), 4.0f);

    fog->SetFloat("_YFogMin", -1.0f);
    // The move of 7 along x does not matter to the band, and the rise of 0.0004 stays below 0.001,
    // so the sentinel of -1 must remain.
    center->transform()->SetLocalPosition({7.0f, 5.0002f, 0.0f});  // 0.0004 up in the world
    scene.world.Step();
    EXPECT_EQ(fog->GetFloat("_YFogMin"), -1.0f);
    // The length in the world becomes 3.01 * 2 = 6.02, which moves the bottom by about 0.02. One
    // edge past the threshold is enough to write both, so the top catches up with the small rise
    // skipped before.
    center->fogLength = 3.01f;  // only the bottom moves
    scene.world.Step();
    EXPECT_NEAR(fog->GetFloat("_YFogMin"), 10.0004f, 1e-4f);
    EXPECT_NEAR(fog->GetFloat("_YFogMax"), 3.9804f, 1e-4f);
}

// The top is at 0.0005 and the bottom at 0.0005 - 0.0008 = -0.0003, both within 0.001 of zero.
// Unlike the clipping plane, the fog has no forced first write, so even the first step leaves the
// material alone.
TEST(ShaderFogCenter, ABandWithinOneThousandthOfHeightZeroIsNeverWritten) {
    MaterialScene scene;
    Material* fog = MaterialScene::Make("Fog");
    fog->SetFloat("_YFogMin", -1.0f);
    auto* center = scene.world.Spawn<ShaderFogCenter>("Center");
    center->fogLength = 0.0008f;
    center->materials = {fog};
    center->transform()->SetPosition({0.0f, 0.0005f, 0.0f});
    scene.world.Step(2);
    EXPECT_EQ(fog->GetFloat("_YFogMin"), -1.0f);
}

namespace {

/// An object at (1, 2, 3) with local x scale 2, above renderers of a world-space material.
struct OffsetScene : MaterialScene {
    Material* gradient = Make("Gradient");
    Material* other = Make("Other");
    engine::GameObject* root = nullptr;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
    MeshRenderer* unlisted = nullptr;
    MeshRenderer* inactive = nullptr;
    ShaderOffsetPosition* offset = nullptr;

    explicit OffsetScene(float scaleX = 2.0f) {
        // The w of 7 is there to show that the relative vector gets a w of 0 instead of taking
        // this one over.
        gradient->SetVector("_XGradStart", {5.0f, 1.0f, 0.0f, 7.0f});
        gradient->SetVector("_ZGradEnd", {1.0f, 2.0f, 13.0f, 0.0f});
        gradient->SetFloat("_YFogMin", 8.0f);
        gradient->SetFloat("_YFogMax", 2.0f);
        root = world.Create("Root");
        root->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        root->transform()->SetLocalScale({scaleX, 1.0f, 1.0f});
        first = Renderer("First", root, {gradient});
        // Nested below First and not directly below the root, so the search has to go deeper than
        // the root's children.
        second = Renderer("Second", first->gameObject(), {gradient, other});
        // Holds the listed material in its second slot only, which must not be enough to be found.
        unlisted = Renderer("Unlisted", root, {other, gradient});
        inactive = Renderer("Inactive", root, {gradient});
        inactive->gameObject()->SetActive(false);
        // A value already in the block before the start shows whether the component adds to the
        // block or replaces it.
        MaterialPropertyBlock own;
        own.SetFloat("_Own", 4.0f);
        second->SetPropertyBlock(&own);
        // Added after the renderers exist, and given its list before any step, because the search
        // for renderers happens at the start step.
        offset = root->AddComponent<ShaderOffsetPosition>();
        offset->materials = {gradient};
    }
    // Reads the block, changes one value and puts it back, so the start values beside it stay
    // available for later checks.
    void Sentinel(MeshRenderer& renderer) {
        MaterialPropertyBlock block = BlockOf(renderer);
        block.SetVector("_OffsetPosition", kSentinel);
        renderer.SetPropertyBlock(&block);
    }
};

}  // namespace

// A point becomes relative by taking off the root's position and dividing every axis by its local
// x scale: "_XGradStart" gives (5 - 1) / 2 = 2, (1 - 2) / 2 = -0.5 and (0 - 3) / 2 = -1.5. Fog
// heights use y alone, so 8 becomes (8 - 2) / 2 = 3 and 2 becomes 0.
TEST(ShaderOffsetPosition, StartMakesTheMaterialsWorldValuesRelativeInEachFoundRenderersBlock) {
    OffsetScene scene;
    scene.world.Step();
    ASSERT_EQ(scene.offset->foundRenderers().size(), 2u);
    for (MeshRenderer* renderer : {scene.first, scene.second}) {
        SCOPED_TRACE(renderer->gameObject()->name);
        const MaterialPropertyBlock block = BlockOf(*renderer);
        ExpectVector4Near(block.GetVector("_XGradStart"), {2.0f, -0.5f, -1.5f, 0.0f});
        ExpectVector4Near(block.GetVector("_ZGradEnd"), {0.0f, 0.0f, 5.0f, 0.0f});
        // An unset vector reads 0.
        ExpectVector4Near(block.GetVector("_YGradStart"), {-0.5f, -1.0f, -1.5f, 0.0f});
        EXPECT_FLOAT_EQ(block.GetFloat("_YFogMin"), 3.0f);
        EXPECT_FLOAT_EQ(block.GetFloat("_YFogMax"), 0.0f);
        ExpectVector4Near(block.GetVector("_OffsetPosition"), {1.0f, 2.0f, 3.0f, 0.0f});
        EXPECT_FLOAT_EQ(block.GetFloat("_OffsetScale"), 2.0f);
        EXPECT_EQ(renderer->sharedMaterial(), scene.gradient) << "the renderers keep sharing one material";
    }
    EXPECT_FLOAT_EQ(BlockOf(*scene.second).GetFloat("_Own"), 4.0f) << "the block's own values stay";
    EXPECT_FALSE(scene.unlisted->HasPropertyBlock()) << "only the first slot counts";
    EXPECT_FALSE(scene.inactive->HasPropertyBlock());
    // The shared material keeps its world values; relative ones written into it would reach every
    // renderer that uses it.
    ExpectVector4Near(scene.gradient->GetVector("_XGradStart"), {5.0f, 1.0f, 0.0f, 7.0f});
}

// The position is judged by its squared distance and the scale by its plain difference. A move of
// about 0.1 is 0.01 squared and writes, while 0.02 does not; a scale change of 0.02 writes, while
// 0.005 does not.
TEST(ShaderOffsetPosition, TheLateStepWritesTheOffsetOnlyPastItsThresholds) {
    OffsetScene scene;
    scene.world.Step();
    const struct {
        const char* name;
        Vector3 position;
        float scaleX;
        bool writes;
    } steps[] = {
        {"still", {1, 2, 3}, 2.0f, false},
        {"moved 0.02 (0.0004 squared)", {1.02f, 2, 3}, 2.0f, false},
        {"moved 0.1", {1.1f, 2, 3}, 2.0f, true},
        {"scaled by 0.005", {1.1f, 2, 3}, 2.005f, false},
        {"scaled by 0.02", {1.1f, 2, 3}, 2.02f, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Marks the block again before each row, so that a write can only come from the step
        // below.
        scene.Sentinel(*scene.first);
        scene.root->transform()->SetPosition(step.position);
        scene.root->transform()->SetLocalScale({step.scaleX, 1.0f, 1.0f});
        scene.world.Step();
        const MaterialPropertyBlock block = BlockOf(*scene.first);
        if (step.writes) {
            // Position and scale are written together, even when only one of them passed its
            // threshold.
            ExpectVector4Near(block.GetVector("_OffsetPosition"),
                              {step.position.x, step.position.y, step.position.z, 0.0f});
            EXPECT_FLOAT_EQ(block.GetFloat("_OffsetScale"), step.scaleX);
        } else {
            EXPECT_EQ(block.GetVector("_OffsetPosition"), kSentinel);
        }
        // Set at start only.
        ExpectVector4Near(block.GetVector("_XGradStart"), {2.0f, -0.5f, -1.5f, 0.0f});
    }
}

// With a scale of 0 the differences stay undivided, so "_XGradStart" is (5 - 1, 1 - 2, 0 - 3) =
// (4, -1, -3). The scale itself is still written as 0.
TEST(ShaderOffsetPosition, AZeroScaleIsReportedAndNoBlockHoldsAnInfinity) {
    OffsetScene scene(0.0f);
    scene.world.log().ExpectError("has a local x scale of 0");
    scene.world.Step(2);
    const MaterialPropertyBlock block = BlockOf(*scene.first);
    // Goes through everything stored in the block and not only the names known here; isfinite
    // rejects NaN as well as infinity.
    for (const auto& value : block.properties().vectors.values) {
        EXPECT_TRUE(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z));
    }
    for (float value : block.properties().floats.values) EXPECT_TRUE(std::isfinite(value));
    ExpectVector4Near(block.GetVector("_XGradStart"), {4.0f, -1.0f, -3.0f, 0.0f});
    EXPECT_EQ(block.GetFloat("_OffsetScale"), 0.0f);
}

namespace {

// The members are built in the order they are declared, so the materials and the root must stay
// above the renderers that use them. The door's own fields are filled in the constructor body,
// before any step runs.
struct DoorScene : MaterialScene {
    Material* inside = Make("Inside");
    Material* outside = Make("Outside");
    Material* plain = Make("Plain");
    engine::GameObject* root = world.Create("Doorway");
    // The unlisted material sits between two listed ones, so replacing slots by position instead
    // of by match would show.
    MeshRenderer* frame = Renderer("Frame", root, {inside, plain, outside});
    MeshRenderer* wall = Renderer("Wall", root, {plain});
    MeshRenderer* away = Renderer("Away", nullptr, {inside});
    engine::Transform* pivotA = world.Create("PivotA")->transform();
    engine::Transform* pivotB = world.Create("PivotB")->transform();
    ImpossibleDoorUpdater* door = world.Spawn<ImpossibleDoorUpdater>("Door");

    DoorScene() {
        door->transformToSearch = root->transform();
        // The gap in the middle checks that later copies keep the index of their source.
        door->materials = {inside, nullptr, outside};
        door->pivotA = pivotA;
        door->pivotB = pivotB;
        pivotA->SetPosition({0.0f, 0.0f, 5.0f});
        pivotB->SetPosition({3.0f, 3.0f, 3.0f});
    }
};

}  // namespace

TEST(ImpossibleDoorUpdater, CopiesItsMaterialsOntoTheMatchingSlotsBelowItsRootOnly) {
    DoorScene scene;
    scene.world.Step();
    const auto& copies = scene.door->instantiatedMaterials();
    ASSERT_EQ(copies.size(), 3u);
    ASSERT_TRUE(copies[0] && copies[2]);
    EXPECT_FALSE(copies[1]) << "a missing material keeps its index, with no copy";
    EXPECT_EQ(copies[0]->name, "Inside_Instantiated");
    EXPECT_EQ(copies[2]->name, "Outside_Instantiated");
    // Only the matching slots change, and the plain material keeps its place between the copies.
    EXPECT_EQ(scene.frame->sharedMaterials(), (Slots{copies[0].Get(), scene.plain, copies[2].Get()}));
    EXPECT_EQ(scene.wall->sharedMaterials(), Slots{scene.plain});
    EXPECT_EQ(scene.away->sharedMaterial(), scene.inside) << "outside the root";
    // The planes go into the copies; the source material must not gain the property at all.
    EXPECT_FALSE(scene.inside->properties().vectors.Contains(engine::Shader::PropertyToID("_Plane0")));
}

// Each plane is a unit direction with its dot product with the pivot in w: (0, 0, 1) with (0, 0,
// 5) gives 5. The second direction is too short to normalise and becomes zero, so its plane is
// zero whatever the pivot.
TEST(ImpossibleDoorUpdater, ItsLateStepPutsThePlanesThroughThePivotsAndAZeroDirectionStaysZero) {
    DoorScene scene;
    scene.door->directionA = {0.0f, 0.0f, 2.0f};
    scene.door->directionB = {0.0f, 0.000005f, 0.0f};
    scene.world.Step();
    EXPECT_EQ(scene.door->directionA, (Vector3{0.0f, 0.0f, 1.0f})) << "normalised in place";
    for (const auto& copy : scene.door->instantiatedMaterials()) {
        if (!copy) continue;
        SCOPED_TRACE(copy->name);
        ExpectVector4Near(copy->GetVector("_Plane0"), {0.0f, 0.0f, 1.0f, 5.0f});
        ExpectVector4Near(copy->GetVector("_Plane1"), Vector4::zero);
    }
    // Only the part along the direction counts: of (4, 4, 7), z alone reaches w, which becomes 7.
    scene.pivotA->SetPosition({4.0f, 4.0f, 7.0f});
    scene.world.Step();
    ExpectVector4Near(scene.door->instantiatedMaterials()[0]->GetVector("_Plane0"), {0.0f, 0.0f, 1.0f, 7.0f});
    ExpectVector4Near(scene.door->plane1(), Vector4::zero);
}

// Neither gap stops the door. The copies are made without a root to search, and the plane that has
// its pivot still follows it, with w = 2 from (1, 0, 0) and (2, 0, 0).
TEST(ImpossibleDoorUpdater, WithoutARootOrAPivotItReportsItAndStillDrivesItsCopies) {
    DoorScene scene;
    scene.door->transformToSearch = nullptr;
    scene.door->pivotB = nullptr;
    scene.door->directionA = {1.0f, 0.0f, 0.0f};
    scene.door->directionB = {0.0f, 1.0f, 0.0f};
    scene.pivotA->SetPosition({2.0f, 0.0f, 0.0f});
    scene.world.log().ExpectError("has no transformToSearch");
    scene.world.log().ExpectError("lacks pivotA or pivotB");
    // The second step would log the pivot error again if it were reported every frame.
    scene.world.Step(2);
    EXPECT_EQ(scene.frame->sharedMaterial(), scene.inside) << "no renderer is searched";
    const Material* copy = scene.door->instantiatedMaterials()[0].Get();
    ASSERT_NE(copy, nullptr);
    ExpectVector4Near(copy->GetVector("_Plane0"), {1.0f, 0.0f, 0.0f, 2.0f});
    ExpectVector4Near(copy->GetVector("_Plane1"), {0.0f, 1.0f, 0.0f, 0.0f});  // keeps its start offset
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "lacks pivotA or pivotB"), 1);
}
