// The editor-time generators, run as the editor's buttons would run them: the water plane's grid,
// colours and UVs; scattering in proportion to area, reproducible from its seed; the gradient-coloured
// combined mesh; the scene's materials gathered once each; and the helpers that only carry fields.
// Outputs are checked by their counts, a few exact vertices and one pinned hash per generator.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/boot/game_types.h"
#include "game/mechanisms/objects/add_all_materials.h"
#include "game/mechanisms/objects/gear_driver_group_updater.h"
#include "game/mechanisms/objects/mesh_combine_vertex_color_gradient.h"
#include "game/mechanisms/objects/scatter_mesh.h"
#include "game/mechanisms/objects/water_plane_generator.h"
#include "testkit/test_world.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

/// FNV-1a over the mesh's arrays, bit for bit.
std::uint64_t MeshHash(const Mesh& mesh) {
    // FNV-1a starts from this fixed offset basis and, for each byte, XORs first and multiplies by
    // the prime second. Swapping the two gives another hash and breaks the pinned values. The
    // multiplication wraps modulo 2^64, which unsigned arithmetic defines.
    std::uint64_t hash = 14695981039346656037ull;
    // Captures the running hash by reference, so the six calls below form one chain. Their order
    // is therefore part of each pinned value, while an empty array adds no bytes and leaves the
    // hash as it was. Because raw bytes are read, 0.0f and -0.0f hash differently although they
    // compare equal.
    auto add = [&](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    add(mesh.vertices().data(), mesh.vertices().size() * sizeof(Vector3));
    add(mesh.normals().data(), mesh.normals().size() * sizeof(Vector3));
    add(mesh.uv().data(), mesh.uv().size() * sizeof(Vector2));
    add(mesh.uv2().data(), mesh.uv2().size() * sizeof(Vector2));
    add(mesh.colors().data(), mesh.colors().size() * sizeof(engine::Color));
    add(mesh.triangles().data(), mesh.triangles().size() * sizeof(int));
    return hash;
}

// Builds a mesh from plain lists, with three indices to a triangle. Callers that pass no normals
// get a mesh whose normals array is empty, as the combine scene's quads do.
Mesh* MakeMesh(const char* name, std::vector<Vector3> vertices, std::vector<int> triangles,
               std::vector<Vector3> normals = {}) {
    Mesh* mesh = Mesh::Create(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    mesh->SetNormals(std::move(normals));
    return mesh;
}

TEST(WaterPlaneGenerator, BuildsItsGridWithCornerHeightsAndTagsInItsColours) {
    testkit::TestWorld world;
    engine::GameObject* object = world.Create("Water");
    auto* filter = object->AddComponent<engine::MeshFilter>();
    auto* water = object->AddComponent<WaterPlaneGenerator>();
    // Fixes the shared random state just before Generate. The hash at the end of the test is
    // pinned to this seed, so a random draw slipped in between the two calls could change it.
    engine::Random::InitState(7);
    water->Generate();

    const Mesh* mesh = filter->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // A side of 25 quads has 26 corners, and the field holds one height per corner: 26 x 26 = 676.
    ASSERT_EQ(water->noiseHeightField.size(), 26u * 26u);
    // Quads share no vertices: each has two triangles with three vertices of their own, 25 x 25 x
    // 6 = 3750. That lets every vertex carry its own tag, and the last index equals the last
    // vertex number.
    ASSERT_EQ(mesh->vertexCount(), 25 * 25 * 6);
    ASSERT_EQ(mesh->triangles().size(), 3750u);
    EXPECT_EQ(mesh->triangles()[3749], 3749);
    ASSERT_EQ(mesh->colors().size(), 3750u);
    ASSERT_EQ(mesh->uv().size(), 3750u);
    EXPECT_TRUE(mesh->normals().empty());

    // The first quad, from (-12.5, -12.5) to (-11.5, -11.5).
    const std::vector<float>& h = water->noiseHeightField;
    // The field runs along x first, with 26 entries to a row, so the corner at column x and row z
    // is h[x + 26 * z]. One step in x is h[1], one step in z is h[26], and both together are
    // h[27].
    const float h00 = h[0], h10 = h[1], h01 = h[26], h11 = h[27];
    const Vector3 corners[] = {{-12.5f, 0, -12.5f}, {-12.5f, 0, -11.5f}, {-11.5f, 0, -12.5f},
                               {-11.5f, 0, -11.5f}, {-11.5f, 0, -12.5f}, {-12.5f, 0, -11.5f}};
    // Red, green and blue hold the heights of the triangle's three corners, in the order of its
    // vertices, and are the same on all three. Alpha tells which of the quad's six vertices this
    // is, from 0.0 to 0.5. The positions themselves stay flat at y = 0.
    const engine::Color colours[] = {{h00, h01, h10, 0.0f}, {h00, h01, h10, 0.1f}, {h00, h01, h10, 0.2f},
                                     {h11, h10, h01, 0.3f}, {h11, h10, h01, 0.4f}, {h11, h10, h01, 0.5f}};
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(mesh->vertices()[v], corners[v]);
        EXPECT_EQ(mesh->colors()[v], colours[v]);
    }
    // The second quad steps along z first.
    EXPECT_EQ(mesh->vertices()[6], Vector3(-12.5f, 0.0f, -11.5f));
    // This quad starts at column 0, row 1, so its first corner is the one the first quad knew as
    // h01, or h[26].
    EXPECT_EQ(mesh->colors()[6].r, h01);

    // The minima start at 1 and the maxima at 0, so the exact checks pass only if some UV really
    // reaches each edge. A UV outside 0 to 1 would fail them too.
    float minU = 1.0f, maxU = 0.0f, minV = 1.0f, maxV = 0.0f;
    for (const Vector2& uv : mesh->uv()) {
        minU = std::min(minU, uv.x);
        maxU = std::max(maxU, uv.x);
        minV = std::min(minV, uv.y);
        maxV = std::max(maxV, uv.y);
    }
    EXPECT_EQ(minU, 0.0f);
    EXPECT_EQ(maxU, 1.0f);
    EXPECT_EQ(minV, 0.0f);
    EXPECT_EQ(maxV, 1.0f);
    // On a mismatch the computed hash is printed in hex, ready to compare with the pinned one.
    EXPECT_EQ(MeshHash(*mesh), 0x13e14a46d49c448dull) << std::hex << MeshHash(*mesh);
}

/// A flat surface in the x-z plane facing up: a triangle of area 1 left of x = 0 and one of area 3
/// right of it; ten copies of a small triangle in its own x-y plane with normals along z.
struct ScatterScene {
    testkit::TestWorld world;
    engine::MeshFilter* filter = nullptr;
    ScatterMesh* scatter = nullptr;
    Mesh* surface = nullptr;

    ScatterScene() {
        // The index order makes both triangles face up. For the first, (2, 0, 1) x (2, 0, 0) = (0,
        // 2, 0), twice its area of 1. For the second, (0, 0, 2) x (3, 0, 0) = (0, 6, 0), twice its
        // area of 3.
        surface = MakeMesh("Surface", {{-2, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {3, 0, 0}, {0, 0, 2}},
                           {0, 2, 1, 3, 5, 4}, std::vector<Vector3>(6, Vector3::up));
        Mesh* pebble = MakeMesh("Pebble", {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}}, {0, 1, 2},
                                std::vector<Vector3>(3, Vector3::forward));
        engine::GameObject* object = world.Create("Scatter");
        filter = object->AddComponent<engine::MeshFilter>();
        scatter = object->AddComponent<ScatterMesh>();
        scatter->surfaceMesh = surface;
        scatter->scatterMesh = pebble;
        // Ten points over a total area of 4 means one point for every 0.4 of area.
        scatter->scatterCount = 10;
    }
    // Call this only after a scatter has produced a mesh, since the filter's shared mesh is null
    // until then.
    const Mesh& Result() const { return *filter->sharedMesh(); }
};

TEST(ScatterMesh, SpreadsPointsOverTrianglesInProportionToTheirArea) {
    ScatterScene s;
    s.scatter->ScatterWithSeed();
    const auto& points = s.scatter->scatteredPoints();
    ASSERT_EQ(points.size(), 10u);
    int left = 0;
    for (const Vector3& p : points) {
        EXPECT_EQ(p.y, 0.0f);
        // The two triangles meet only at x = 0, so the sign of x tells which one a point landed
        // on.
        left += p.x < 0.0f ? 1 : 0;
    }
    // Thresholds 0.4, 0.8 fall within the first triangle's area of 1, 1.2 to 4 within the second's.
    EXPECT_EQ(left, 2);
    // All six surface normals point up, so any point on either triangle must get exactly up.
    for (const Vector3& n : s.scatter->scatteredNormals()) EXPECT_EQ(n, Vector3::up);

    const Mesh& mesh = s.Result();
    EXPECT_EQ(mesh.name, "(Surface) generated");
    ASSERT_EQ(mesh.vertexCount(), 10 * 3 + 6) << "the surface comes last";
    // The ten copies of three vertices fill indices 0 to 29, so the surface's own vertices begin
    // at 30.
    for (int v = 0; v < 6; ++v) EXPECT_EQ(mesh.vertices()[30 + v], s.surface->vertices()[v]);
    EXPECT_EQ(MeshHash(mesh), 0x51f147bd10df5e12ull) << std::hex << MeshHash(mesh);

    s.scatter->keepSurfaceMesh = false;
    s.scatter->ScatterWithSeed();
    EXPECT_EQ(s.Result().vertexCount(), 10 * 3);
}

TEST(ScatterMesh, TheSameSeedAndSettingsMakeTheSameMesh) {
    ScatterScene s;
    s.scatter->seed = 11;
    s.scatter->displacement = 0.25f;
    s.scatter->copyRotation = {20.0f, 45.0f};
    s.scatter->ScatterWithSeed();
    const std::uint64_t first = MeshHash(s.Result());
    // ScatterWithSeed has to set the random state itself. If it went on from the state it found,
    // this call would change the second mesh.
    engine::Random::InitState(999);  // whatever ran in between
    s.scatter->ScatterWithSeed();
    EXPECT_EQ(MeshHash(s.Result()), first);
    // A different seed must give a different mesh, otherwise the equality above would also hold
    // for a generator that ignores its seed.
    s.scatter->seed = 12;
    s.scatter->ScatterWithSeed();
    EXPECT_NE(MeshHash(s.Result()), first);
}

TEST(ScatterMesh, BlendsTheCopiesNormalsTowardTheSurfaceByItsWeight) {
    // How square each copy's normals stand to its own triangle: 1 keeps its own normal.
    const struct {
        float weight;
        float dot;
    } cases[] = {{1.0f, 1.0f}, {0.5f, 0.70710677f}, {0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        ScatterScene s;
        s.scatter->copySurfaceNormalWeight = c.weight;
        // Without the surface the arrays hold copies only, so copy t owns vertices 3t to 3t + 2.
        s.scatter->keepSurfaceMesh = false;
        s.scatter->ScatterWithSeed();
        const Mesh& mesh = s.Result();
        for (int t = 0; t < 10; ++t) {
            const Vector3 a = mesh.vertices()[3 * t], b = mesh.vertices()[3 * t + 1],
                          c3 = mesh.vertices()[3 * t + 2];
            // The face direction is worked out from the placed vertices, so the check holds
            // wherever the copy landed and however it was turned.
            const Vector3 face = Vector3::Cross(b - a, c3 - a).normalized();
            EXPECT_NEAR(std::fabs(Vector3::Dot(face, mesh.normals()[3 * t])), c.dot, 1e-4f) << "copy " << t;
        }
    }
}

TEST(ScatterMesh, ScatterDoesNothingWhileTheGamePlays) {
    ScatterScene s;
    // The scene leaves the play flag alone. In the same state ScatterWithSeed builds a mesh in the
    // other tests, while Scatter returns without touching the filter or the points.
    s.scatter->Scatter();
    EXPECT_EQ(s.filter->sharedMesh(), nullptr);
    EXPECT_TRUE(s.scatter->scatteredPoints().empty());
}

TEST(ScatterMesh, ASurfaceWithoutTrianglesOrAreaScattersNothingWithOneErrorLine) {
    ScatterScene s;
    s.world.log().ExpectError("has no triangles");
    s.world.log().ExpectError("has no area");
    s.scatter->surfaceMesh = MakeMesh("Points", {{0, 0, 0}, {1, 0, 0}}, {});
    s.scatter->ScatterWithSeed();
    EXPECT_TRUE(s.scatter->scatteredPoints().empty());
    // Three points on one line: the edges (1, 0, 0) and (2, 0, 0) have a zero cross product. The
    // mesh has a triangle but no area to divide among the points.
    s.scatter->surfaceMesh = MakeMesh("Sliver", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    s.scatter->ScatterWithSeed();
    EXPECT_TRUE(s.scatter->scatteredPoints().empty());
    // Two runs and two lines, so each bad surface is reported once rather than once per copy.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "scatters nothing"), 2);
    // With no points only the surface is kept.
    EXPECT_EQ(s.Result().vertexCount(), 3);
}

/// A root with its own filter and two children with flat quads at local heights 0 and `upper`.
struct CombineScene {
    testkit::TestWorld world;
    engine::GameObject* root = nullptr;
    engine::GameObject* low = nullptr;
    engine::GameObject* high = nullptr;
    MeshCombineVertexColorGradient* combine = nullptr;

    explicit CombineScene(float upper) {
        root = world.Create("Root");
        // The root's own mesh sits at height 9, well above the children. If it were combined as
        // well, it would add three vertices and stretch the height range, so the upper quad would
        // no longer reach the gradient's end.
        root->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            MakeMesh("Own", {{0, 9, 0}, {1, 9, 0}, {0, 9, 1}}, {0, 1, 2}));
        // Both children share this mesh, which has no colours and lies at local y = 0. Their
        // heights differ only through their transforms, so the combined vertices must have those
        // applied.
        Mesh* quad = MakeMesh("Quad", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3});
        low = world.Create("Low", root);
        low->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
        high = world.Create("High", root);
        high->transform()->SetLocalPosition({0.0f, upper, 0.0f});
        high->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
        high->SetActive(false);  // inactive children count too
        combine = root->AddComponent<MeshCombineVertexColorGradient>();
        combine->_gradient.SetKeys({{engine::Color::red, 0.0f}, {engine::Color::blue, 1.0f}},
                                   {{1.0f, 0.0f}, {1.0f, 1.0f}});
        // Runs last, once the children and the gradient are in place. The tests only look at what
        // it left behind.
        combine->Generate();
    }
    const Mesh& Result() const { return *root->GetComponent<engine::MeshFilter>()->sharedMesh(); }
};

TEST(MeshCombineVertexColorGradient, ColoursTheCombinedChildrenBottomToTopAlongItsGradient) {
    CombineScene s(2.0f);
    const Mesh& mesh = s.Result();
    EXPECT_EQ(mesh.name, "Root_CombinedMesh");
    ASSERT_EQ(mesh.vertexCount(), 8) << "its own filter is left out";
    // Low was active before Generate, so this shows that the sources are switched off. High was
    // already inactive.
    EXPECT_FALSE(s.low->activeSelf());
    EXPECT_FALSE(s.high->activeSelf());
    const std::vector<engine::Color32> colours = mesh.colors32();
    ASSERT_EQ(colours.size(), 8u) << "made for meshes that had no colours";
    for (int v = 0; v < 8; ++v) {
        SCOPED_TRACE(v);
        // The quads lie at heights 0 and 2, so 1 separates them. Scaled to the range, the heights
        // become 0 and 1, the gradient's red and blue ends. Choosing by height keeps this check
        // free of the vertex order, which the hash pins.
        const bool top = mesh.vertices()[v].y > 1.0f;
        EXPECT_EQ(colours[v], top ? engine::Color32(0, 0, 255, 255) : engine::Color32(255, 0, 0, 255));
    }
    EXPECT_EQ(MeshHash(mesh), 0xdccea53eda096ca5ull) << std::hex << MeshHash(mesh);
}

TEST(MeshCombineVertexColorGradient, ChildrenAtOneHeightTakeTheGradientsStartColour) {
    // With both quads at height 0 the range from lowest to highest is zero, so a height cannot be
    // scaled by it. The colour at gradient position 0 is expected instead.
    CombineScene s(0.0f);
    for (const engine::Color32& colour : s.Result().colors32())
        EXPECT_EQ(colour, engine::Color32(255, 0, 0, 255));
}

TEST(AddAllMaterials, GathersTheActiveRenderersMaterialsOnceEachInTheOrderFirstMet) {
    testkit::TestWorld world;
    engine::Material* m[4];
    // The loop variable is a reference to the pointer, so the new materials are stored in the
    // array itself.
    for (auto*& material : m) material = engine::Material::Create(nullptr);
    auto renderer = [&](const char* name, std::vector<engine::Material*> materials) {
        auto* made = world.Spawn<engine::MeshRenderer>(name);
        made->SetSharedMaterials(materials);
        return made;
    };
    renderer("First", {m[1], m[0]});
    // Only m[2] is new here, because the first renderer already gave m[1] and m[0]. The hidden
    // renderer's m[3] must not appear at all, which leaves m[1], m[0], m[2].
    renderer("Second", {m[0], m[2], m[1]});
    renderer("Hidden", {m[3]})->gameObject()->SetActive(false);
    auto* holder = world.Create("Holder");
    auto* own = holder->AddComponent<engine::MeshRenderer>();
    auto* gather = holder->AddComponent<AddAllMaterials>();
    gather->FindAllMaterials();
    EXPECT_EQ(own->sharedMaterials(), (std::vector<engine::Material*>{m[1], m[0], m[2]}));
}

TEST(EditorHelpers, CarryTheirFieldsForSceneData) {
    // Fields are looked up by these exact strings, so renaming a registered member fails here. A
    // type with an empty list is checked only for being registered.
    const struct {
        const char* type;
        std::vector<const char*> fields;
    } types[] = {
        {"UVRemapper", {"sourceMesh", "sprite"}},
        {"ScatterPaint", {}},
        {"GearDriverGroupUpdater", {"UpdateGearsButton", "difference", "positionDifference"}},
        {"WaterPlaneGenerator", {"numQuadsX", "numQuadsZ", "sizeQuadX", "sizeQuadZ", "noiseHeightField"}},
        {"ScatterMesh",
         {"surfaceMesh", "scatterMesh", "scatterCount", "copyRotation", "seed", "keepSurfaceMesh"}},
        {"AddAllMaterials", {"blah"}},
    };
    testkit::TestWorld world;
    RegisterGameTypes();
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        const engine::TypeInfo* info = engine::TypeRegistry::Find(t.type);
        // Stops the test before the field loop would use a null type.
        ASSERT_NE(info, nullptr);
        for (const char* field : t.fields) EXPECT_NE(info->FindField(field), nullptr) << field;
    }
    auto* updater = world.Spawn<GearDriverGroupUpdater>("Gears");
    updater->UpdateGears();
    EXPECT_EQ(updater->difference, 0.1f);
}

}  // namespace
