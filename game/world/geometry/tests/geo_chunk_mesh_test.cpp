/*
 * Tests how a chunk of cube blocks becomes one mesh: which faces are hidden, where corners,
 * normals, UVs and colours land, and what a rebuild keeps or destroys. Tests build a ChunkFixture,
 * place blocks, change faces, then call an update method and read the result back through the
 * fixture's mesh filter. Inner flags and the mesh are results of the last update, so an edit to a
 * block, face or transform shows only after another one. Later tests cover culling against a
 * camera, pose queries, and the copying and destruction of the objects a chunk refers to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/engine_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/test_world.h"

namespace geomesh {

using engine::Color32;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The tolerance is absolute and applies to each component separately. The checks are non-fatal, so
// one call can report all three components.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

/// A chunk on an object with a mesh filter, with no blocks yet.
struct ChunkFixture {
    // Constructed before the constructor body runs, which creates the object through it. The
    // pointers below are plain observers: the fixture frees nothing through them.
    testkit::TestWorld world;
    engine::GameObject* object = nullptr;
    engine::MeshFilter* filter = nullptr;
    GeoChunk* chunk = nullptr;

    explicit ChunkFixture(const char* name = "Chunk") {
        // Registration runs again for every fixture, several times within one test where cases are
        // looped over, so these calls have to tolerate repeats.
        engine::RegisterEngineTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
        object = world.Create(name);
        // The filter goes on before the chunk, and the required components are checked once both
        // are there; mesh() reads through this same filter.
        filter = object->AddComponent<engine::MeshFilter>();
        chunk = object->AddComponent<GeoChunk>();
        chunk->CheckRequiredComponents();
    }

    // The pose is written after AddBlock has returned, so a test that looks at inner flags or the
    // mesh must call UpdateChunk, UpdateInnerFaces or UpdateMesh first.
    GeoBlock* AddBlockAt(Vector3 position, Quaternion rotation = Quaternion::identity) {
        GeoBlock* block = chunk->AddBlock();
        block->localPosition = position;
        block->localRotation = rotation;
        return block;
    }

    // Asks the filter each time because UpdateMesh puts a new mesh there and may destroy the old
    // one. Don't hold the returned pointer across a rebuild.
    Mesh* mesh() const { return filter->sharedMesh(); }
};

/// Only the given slot of the block stays enabled, so the mesh holds that one face.
void KeepOnlySlot(GeoBlock& block, int slot) {
    // Assigns the result of the comparison, so the chosen slot is also switched on if it was off.
    // A slot outside the range leaves the whole block disabled.
    for (int s = 0; s < kGeoFacesPerBlock; ++s) block.FaceAt(s)->enabled = s == slot;
}

/// A face mesh of `vertexCount` vertices on one triangle fan, with the given number of UVs.
Mesh* MakeFaceMesh(const char* name, int vertexCount, int uvCount, bool withColours) {
    // The UV count is separate from the vertex count so that a test can make them disagree. Every
    // vertex has y = 0, so a mesh from here does not count as reaching into the block unless its
    // vertices are replaced.
    Mesh* mesh = Mesh::Create(name);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<engine::Color> colours;
    for (int i = 0; i < vertexCount; ++i) {
        vertices.push_back({0.1f * i, 0.0f, 0.05f * i});
        // Twice unit length on purpose: a rebuild that copied normals without normalising them
        // would fail the face mesh placement test.
        normals.push_back({0.0f, 0.0f, 2.0f});
        colours.push_back({0.5f, 0.25f, 1.0f, 1.0f});
    }
    for (int i = 0; i < uvCount; ++i) uvs.push_back({0.5f, 0.25f});
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uvs);
    if (withColours) mesh->SetColors(colours);
    std::vector<int> triangles;
    // Gives vertexCount - 2 triangles around vertex 0: three vertices give {0, 1, 2}, ten give
    // eight triangles, fewer than three give none.
    for (int i = 1; i + 1 < vertexCount; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
    mesh->SetTriangles(triangles);
    return mesh;
}

TEST(GeoChunkMesh, ResetMakesOneBlockWithSixFacesAndTheirMesh) {
    ChunkFixture f("Terrace");
    f.chunk->Reset();

    // Fatal, because the next line indexes the first block.
    ASSERT_EQ(1u, f.chunk->blocks.size());
    const GeoBlock* block = f.chunk->blocks[0].Get();
    EXPECT_EQ(20, block->blockId);
    // These two tables fix the slot order that the other tests rely on as bare numbers: 0 up, 1
    // down, 2 left, 3 right, 4 forward, 5 back.
    const Vector3 normals[6] = {Vector3::up,    Vector3::down,    Vector3::left,
                                Vector3::right, Vector3::forward, Vector3::back};
    const Vector3 ups[6] = {Vector3::forward, Vector3::back, Vector3::up,
                            Vector3::up,      Vector3::up,   Vector3::up};
    for (int slot = 0; slot < 6; ++slot) {
        const GeoFace* face = block->FaceAt(slot);
        ASSERT_NE(nullptr, face);
        // A face id is its block's id plus one plus the slot, so block 20 owns 21 to 26.
        EXPECT_EQ(21 + slot, face->faceId);
        EXPECT_EQ(normals[slot], face->normal);
        EXPECT_EQ(ups[slot], face->up);
        EXPECT_FALSE(face->isInner);
        EXPECT_EQ(face, f.chunk->GetFaceWithID(21 + slot));
    }
    ASSERT_NE(nullptr, f.mesh());
    EXPECT_EQ("TerraceMesh", f.mesh()->name);
    // Quads share no vertices: 6 faces times 4 corners is 24, and 6 faces times 2 triangles times
    // 3 indices is 36.
    EXPECT_EQ(24, f.mesh()->vertexCount());
    EXPECT_EQ(36u, f.mesh()->triangles().size());
    EXPECT_EQ(24u, f.mesh()->colors32().size());

    EXPECT_EQ(30, f.chunk->AddBlock()->blockId);  // ids are never handed out twice
}

TEST(GeoChunkMesh, IdLookupsAnswerNoneForMissingBlocksAndSlots) {
    // An id is split into a block id, a multiple of ten, and a slot. For 29 that is block 20 and
    // 29 - 20 - 1 = 8, beyond the last slot 5, so the block's existence alone must not be enough
    // for an answer.
    ChunkFixture f;
    f.chunk->Reset();
    EXPECT_EQ(nullptr, f.chunk->GetFaceWithID(31));  // no block 30
    EXPECT_EQ(nullptr, f.chunk->GetFaceWithID(29));  // slot 8 of block 20
    EXPECT_EQ(nullptr, f.chunk->GetFaceWithID(20));  // slot -1
    EXPECT_EQ(nullptr, f.chunk->GetFaceWithID(-5));
    EXPECT_EQ(nullptr, f.chunk->GetBlockWithID(30));
}

TEST(GeoChunkMesh, TouchingFacesOfNeighboursAreInner) {
    ChunkFixture f;
    // Blocks are unit cubes centred on their position, so one unit apart along x the right face of
    // a (slot 3) coincides with the left face of b (slot 2).
    GeoBlock* a = f.AddBlockAt({0, 0, 0});
    GeoBlock* b = f.AddBlockAt({1, 0, 0});
    f.chunk->UpdateChunk();

    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(slot == 3, a->FaceAt(slot)->isInner) << "slot " << slot;
        EXPECT_EQ(slot == 2, b->FaceAt(slot)->isInner) << "slot " << slot;
    }
    // Two of the twelve faces are inner and left out: 10 times 4 is 40 vertices.
    EXPECT_EQ(40, f.mesh()->vertexCount());

    // The test is one-sided: the enabled face against a disabled one is outer again, the disabled one
    // still hidden by its enabled neighbour.
    b->FaceAt(2)->enabled = false;
    f.chunk->UpdateChunk();
    EXPECT_FALSE(a->FaceAt(3)->isInner);
    EXPECT_TRUE(b->FaceAt(2)->isInner);
    // Only a's right face comes back, since b's left face is both disabled and inner: 11 times 4
    // is 44.
    EXPECT_EQ(44, f.mesh()->vertexCount());
}

TEST(GeoChunkMesh, RotatedNeighbourStillHidesTheTouchingFace) {
    ChunkFixture f;
    GeoBlock* a = f.AddBlockAt({0, 0, 0});
    GeoBlock* b = f.AddBlockAt({1, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
    // Refreshes only the flags, which is all this test reads; no mesh is needed.
    f.chunk->UpdateInnerFaces();

    EXPECT_TRUE(a->FaceAt(3)->isInner);
    // Turned 90 degrees about up, the block's back face looks along -x, at the first block.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(slot == 5, b->FaceAt(slot)->isInner) << "slot " << slot;
    // The neighbour's touching face is found by where it lies after rotation, not by pairing slot
    // 3 with slot 2.
    EXPECT_EQ(b->FaceAt(5), GeoChunk::FindAdjoiningFaceInBlock(*a, *a->FaceAt(3), *b));
}

TEST(GeoChunkMesh, FaceMeshesHideOnlyTheirOwnShapeOnTheOuterSide) {
    struct Case {
        const char* name;
        bool faceMesh;       // the face carries the outer mesh
        bool neighbourMesh;  // the neighbour's touching face carries a mesh
        bool sameMesh;       // ... the very same one
        bool reachesInside;  // the face's mesh reaches below the face (y < 0 in the face's frame)
        bool expectInner;
    };
    // Read from the side of block a. A plain quad on the neighbour covers a quad or a mesh that
    // stays outside, but a mesh on the neighbour covers only a face carrying that same mesh.
    const Case cases[] = {
        {"quad against quad", false, false, false, false, true},
        {"mesh against quad", true, false, false, false, true},
        {"quad against mesh", false, true, false, false, false},
        {"mesh against the same mesh", true, true, true, false, true},
        {"mesh against another mesh", true, true, false, false, false},
        {"mesh reaching into the block", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkFixture f;
        GeoBlock* a = f.AddBlockAt({0, 0, 0});
        GeoBlock* b = f.AddBlockAt({1, 0, 0});
        Mesh* outer = MakeFaceMesh("Outer", 3, 3, false);
        // Still three vertices, so normals and UVs keep matching; the single vertex at y = -0.2 is
        // what turns the result to outer.
        if (c.reachesInside) outer->SetVertices({{0, -0.2f, 0}, {1, 0, 0}, {0, 0, 1}});
        if (c.faceMesh) a->FaceAt(3)->mesh = outer;
        // "Other" has the same vertices as "Outer", so this case shows that equal geometry in a
        // separate mesh object does not hide the face.
        if (c.neighbourMesh) b->FaceAt(2)->mesh = c.sameMesh ? outer : MakeFaceMesh("Other", 3, 3, false);
        f.chunk->UpdateInnerFaces();
        EXPECT_EQ(c.expectInner, a->FaceAt(3)->isInner);
    }
}

TEST(GeoChunkMesh, QuadCornersFollowTheBlockAndFaceRotationsWithSpriteUVs) {
    ChunkFixture f;
    GeoBlock* block = f.AddBlockAt({2, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
    KeepOnlySlot(*block, 4);  // front: n = forward, u = up, r = u x n = right
    engine::Texture2D* texture = engine::Texture2D::Create(100, 100);
    f.chunk->defaultFaceTexture = engine::Sprite::Create(texture, engine::Rect(20, 40, 30, 10));
    f.chunk->UpdateMesh(false);

    const Mesh* mesh = f.mesh();
    ASSERT_EQ(4, mesh->vertexCount());
    // Corners (n - u - r)/2 ... (n + u + r)/2 turned 90 degrees about up: forward becomes +x.
    ExpectNear({2.5f, -0.5f, 0.5f}, mesh->vertices()[0]);
    // Traced: (n - u + r)/2 is (0.5, -0.5, 0.5); the turn takes z to +x and x to -z, giving (0.5,
    // -0.5, -0.5), and the block's position adds 2 to x.
    ExpectNear({2.5f, -0.5f, -0.5f}, mesh->vertices()[1]);
    ExpectNear({2.5f, 0.5f, 0.5f}, mesh->vertices()[2]);
    ExpectNear({2.5f, 0.5f, -0.5f}, mesh->vertices()[3]);
    for (const Vector3& n : mesh->normals()) ExpectNear({1, 0, 0}, n);
    // Both triangles share the diagonal between corners 1 and 2. The index order sets the winding,
    // so swapping corners would flip the face.
    const std::vector<int> expectedTriangles{0, 1, 2, 2, 1, 3};
    EXPECT_EQ(expectedTriangles, mesh->triangles());
    // Region (0.2, 0.4) to (0.5, 0.5): right-bottom, left-bottom, right-top, left-top.
    const Vector2 expectedUVs[4] = {{0.5f, 0.4f}, {0.2f, 0.4f}, {0.5f, 0.5f}, {0.2f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expectedUVs[i].x, mesh->uv()[i].x, 1e-6f);
        EXPECT_NEAR(expectedUVs[i].y, mesh->uv()[i].y, 1e-6f);
    }
    // Quads without a face mesh are given opaque black, one colour per vertex.
    for (const Color32& c : mesh->colors32()) EXPECT_EQ(Color32(0, 0, 0, 255), c);

    // A face's own sprite wins; with none anywhere the UVs span 0..1.
    f.chunk->defaultFaceTexture = nullptr;
    f.chunk->UpdateMesh(false);
    // Read through f.mesh() again, since the local pointer belongs to the mesh before this
    // rebuild. Corner 0 is right-bottom and corner 3 left-top.
    EXPECT_EQ(Vector2(1, 0), f.mesh()->uv()[0]);
    EXPECT_EQ(Vector2(0, 1), f.mesh()->uv()[3]);
}

TEST(GeoChunkMesh, FaceMeshIsPlacedByTheLookRotationOfItsFace) {
    ChunkFixture f;
    GeoBlock* block = f.AddBlockAt({0, 1, 0});
    KeepOnlySlot(*block, 3);  // right: n = right, u = up
    Mesh* faceMesh = MakeFaceMesh("Ladder", 3, 3, true);
    block->FaceAt(3)->mesh = faceMesh;
    f.chunk->UpdateMesh(false);

    const Mesh* mesh = f.mesh();
    ASSERT_EQ(3, mesh->vertexCount());
    // Look(right, up) turns the mesh's forward onto +x and its right onto -z; the face centre is
    // half a unit out along the normal.
    ExpectNear({0.5f, 1.0f, 0.0f}, mesh->vertices()[0]);
    // Vertex 2 is (0.2, 0, 0.1) in the face mesh: its z of 0.1 goes to +x and its x of 0.2 to -z,
    // then the face centre (0.5, 1, 0) is added.
    ExpectNear({0.5f + 0.05f * 2, 1.0f, -0.1f * 2}, mesh->vertices()[2]);
    ExpectNear({1, 0, 0}, mesh->normals()[1]);  // normalised
    EXPECT_EQ(std::vector<int>({0, 1, 2}), mesh->triangles());
    ASSERT_EQ(3u, mesh->colors32().size());
    // Channels are rounded, not cut off: 0.5 times 255 is 127.5 and becomes 128, 0.25 times 255 is
    // 63.75 and becomes 64.
    EXPECT_EQ(Color32(128, 64, 255, 255), mesh->colors32()[0]);
}

TEST(GeoChunkMesh, FaceMeshWithTooFewUVsGetsZeroUVsAndOneErrorLine) {
    ChunkFixture f;
    GeoBlock* block = f.AddBlockAt({0, 0, 0});
    KeepOnlySlot(*block, 0);
    block->FaceAt(0)->mesh = MakeFaceMesh("Ladder", 10, 8, true);
    f.world.log().ExpectError("Mesh Ladder has 8 UVs, should be 10");
    f.chunk->UpdateMesh(false);

    // One line for the whole mesh, not one per vertex. The eight UVs that do exist are dropped as
    // well, so the mesh's UV list still matches its ten vertices.
    EXPECT_EQ(1, f.world.log().Count(engine::LogLevel::Error, "Mesh Ladder has 8 UVs, should be 10"));
    ASSERT_EQ(10, f.mesh()->vertexCount());
    for (const Vector2& uv : f.mesh()->uv()) EXPECT_EQ(Vector2(0, 0), uv);
}

TEST(GeoChunkMesh, VertexColoursAreKeptOnlyWhenEveryVertexHasOne) {
    struct Case {
        const char* name;
        bool faceMeshColours;
        std::size_t expectedColours;
    };
    // The face mesh replaces one quad, leaving five: 3 + 5 * 4 = 23 vertices. Without colours on
    // those 3, the 20 quad colours are discarded too rather than leaving a list shorter than the
    // vertices.
    const Case cases[] = {{"quads and a coloured mesh", true, 3 + 20},
                          {"quads and a colourless mesh", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkFixture f;
        GeoBlock* block = f.AddBlockAt({0, 0, 0});
        block->FaceAt(0)->mesh = MakeFaceMesh("Deco", 3, 3, c.faceMeshColours);
        f.chunk->UpdateMesh(false);
        EXPECT_EQ(23, f.mesh()->vertexCount());
        EXPECT_EQ(c.expectedColours, f.mesh()->colors32().size());
    }
}

TEST(GeoChunkMesh, SecondaryUVsSurviveARebuildOnlyWhenTheVertexCountHolds) {
    ChunkFixture f;
    f.chunk->Reset();
    const std::vector<Vector2> uv2(24, Vector2(0.25f, 0.75f));
    f.mesh()->SetUV2(uv2);

    f.chunk->UpdateMesh(false);
    EXPECT_EQ(uv2, f.mesh()->uv2());

    f.chunk->UpdateMesh(true);  // asked for new ones: none are kept
    EXPECT_TRUE(f.mesh()->uv2().empty());

    // Set again because the rebuild above left none. The flag is false this time, so the drop from
    // 24 to 20 vertices is the only reason for losing them.
    f.mesh()->SetUV2(uv2);
    f.chunk->blocks[0]->FaceAt(0)->enabled = false;
    f.chunk->UpdateMesh(false);
    EXPECT_EQ(20, f.mesh()->vertexCount());
    EXPECT_TRUE(f.mesh()->uv2().empty());
}

TEST(GeoChunkMesh, RebuildDestroysTheOldMeshUnlessAnotherFilterShowsIt) {
    ChunkFixture f;
    f.chunk->Reset();
    // A Ref tests false once its object is destroyed and does not keep it alive, which a raw
    // pointer could not show.
    engine::Ref<Mesh> first = f.mesh();
    f.chunk->UpdateMesh(false);
    EXPECT_FALSE(first);
    EXPECT_NE(nullptr, f.mesh());

    engine::Ref<Mesh> shown = f.mesh();
    f.world.Create("Copy")->AddComponent<engine::MeshFilter>()->SetSharedMesh(shown.Get());
    f.chunk->UpdateMesh(false);
    EXPECT_TRUE(shown);
    // The chunk still moves on to a new mesh; the shared one is left to the other filter.
    EXPECT_NE(shown.Get(), f.mesh());
}

TEST(GeoChunkMesh, BackFacesAreCulledAgainstTheCamera) {
    ChunkFixture f;
    engine::GameObject* cameraObject = f.world.Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    // Looking down along (0.61, -0.5, 0.61): the bottom, right and front faces look away.
    cameraObject->transform()->SetRotation(Quaternion::Euler(30, 45, 0));
    // A face is kept when its world normal points against the view: up gives -0.5, left and back
    // -0.61, while right and front give +0.61.
    f.chunk->Reset();
    f.chunk->cullBackFaces = true;
    f.chunk->UpdateMesh(false);
    auto keptNormals = [&f] {
        std::vector<Vector3> kept;
        const auto& normals = f.mesh()->normals();
        // Takes one normal per quad, which works only while every face is a quad of four equal
        // normals. Faces come in slot order, so the expected lists are ordered too.
        for (std::size_t i = 0; i < normals.size(); i += 4) kept.push_back(normals[i]);
        return kept;
    };
    EXPECT_EQ(std::vector<Vector3>({Vector3::up, Vector3::left, Vector3::back}), keptNormals());

    // Turned half round, the chunk shows its local right and front instead.
    f.chunk->transform()->SetRotation(Quaternion::AngleAxis(180.0f, Vector3::up));
    // Culling is decided during the rebuild, so turning the chunk has no effect on the mesh until
    // this call. The normals read back are in the chunk's own frame.
    f.chunk->UpdateMesh(false);
    EXPECT_EQ(std::vector<Vector3>({Vector3::up, Vector3::right, Vector3::forward}), keptNormals());
}

TEST(GeoChunkMesh, CullingWithoutACameraKeepsEveryFace) {
    ChunkFixture f;
    f.chunk->Reset();
    f.chunk->cullBackFaces = true;
    f.chunk->UpdateMesh(false);
    EXPECT_EQ(24, f.mesh()->vertexCount());
    // Reset ran before culling was switched on, so only the one rebuild after it warns.
    EXPECT_EQ(1, f.world.log().Count(engine::LogLevel::Warning, "finds no camera"));
}

TEST(GeoChunkMesh, PoseQueriesComposeChunkBlockAndFaceRotations) {
    ChunkFixture f;
    GeoBlock* block = f.AddBlockAt({1, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
    GeoFace* front = block->FaceAt(4);
    front->rotation = Quaternion::AngleAxis(90.0f, Vector3::forward);
    f.chunk->transform()->SetPosition({0, 2, 0});
    f.chunk->transform()->SetLocalScale({2, 2, 2});
    f.chunk->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::right));

    // The block sits at x = 1 and its turned front face lies half a unit further along +x. The
    // face's own rotation spins about its normal and does not move the centre.
    ExpectNear({1.5f, 0, 0}, f.chunk->GetLocalPositionOfFace(*front));
    ExpectNear({3, 2, 0}, f.chunk->GetWorldPositionOfFace(*front));  // scaled by 2
    ExpectNear({2, 2, 0}, f.chunk->GetWorldPositionOfBlock(*block));
    // C*B*F*(up onto forward): up goes to the face's world normal, forward is turned by F first.
    const Quaternion rotation = f.chunk->GetWorldRotationOfFace(*front);
    ExpectNear({1, 0, 0}, rotation * Vector3::up);
    // Step by step: forward goes to down when up is laid onto forward, F takes that to +x, B to -z
    // and C to +y. Any other order of the rotations would give another axis.
    ExpectNear({0, 1, 0}, rotation * Vector3::forward);
    ExpectNear({1, 0, 0}, f.chunk->GetFaceWorldNormal(*front));
    // The direction is given in the face's unrotated frame, so F counts here too: up goes to -x, B
    // takes it to +z and C to -y.
    ExpectNear({0, -1, 0}, f.chunk->GetFaceWorldDirection(*front, Vector3::up));
}

TEST(GeoChunkMesh, FaceOfAnotherChunkIsReportedAndTakenAtTheOrigin) {
    ChunkFixture f;
    f.chunk->Reset();
    GeoChunk* other = f.world.Spawn<GeoChunk>("Other");
    other->AddBlock();
    // A second block is needed: the first has ids 21 to 26, which the fixture's chunk also has, so
    // a lookup by id would find a block there. Face 35 is slot 4 of block 30, which it lacks.
    other->AddBlock();
    f.world.log().ExpectError("has no block for face 35");
    ExpectNear({0, 0, 0.5f}, f.chunk->GetLocalPositionOfFace(*other->blocks[1]->FaceAt(4)));
}

TEST(GeoChunkMesh, DuplicatedChunksGetTheirOwnObjects) {
    ChunkFixture f;
    f.chunk->Reset();
    f.chunk->blocks[0]->FaceAt(0)->hasNav = true;
    auto* pair = engine::NewObject<GeoFaceNavPair>();
    pair->geoFaceId = 21;
    f.chunk->geoFaceNavPairs.emplace_back(pair);

    GeoChunk* copy = f.world.Spawn<GeoChunk>("Copy");
    copy->blocks = f.chunk->blocks;  // as a duplicate made field by field shares them
    copy->geoFaceNavPairs = f.chunk->geoFaceNavPairs;
    // Must run after the references were copied, since sharing with another chunk is what makes it
    // replace them.
    copy->CheckScriptableObjectInstances();

    ASSERT_EQ(1u, copy->blocks.size());
    EXPECT_NE(f.chunk->blocks[0].Get(), copy->blocks[0].Get());
    EXPECT_NE(f.chunk->blocks[0]->FaceAt(0), copy->blocks[0]->FaceAt(0));
    EXPECT_TRUE(copy->blocks[0]->FaceAt(0)->hasNav);
    EXPECT_EQ(21, copy->blocks[0]->FaceAt(0)->faceId);
    EXPECT_NE(pair, copy->geoFaceNavPairs[0].Get());
    // Pairs name their face by id, and copied faces keep their ids, so 21 still leads to the
    // matching face in the copy.
    EXPECT_EQ(21, copy->geoFaceNavPairs[0]->geoFaceId);

    copy->CheckScriptableObjectInstances();  // no longer shared: nothing more is copied
    EXPECT_EQ("GeoBlock", copy->blocks[0]->name);
}

TEST(GeoChunkMesh, DestroyingAChunkWhilePlayingDestroysItsObjects) {
    ChunkFixture f;
    f.chunk->Reset();
    engine::Ref<GeoBlock> block = f.chunk->blocks[0];
    engine::Ref<GeoFace> face = block->faces[0];
    auto* pair = engine::NewObject<GeoFaceNavPair>();
    f.chunk->geoFaceNavPairs.emplace_back(pair);
    engine::Ref<GeoFaceNavPair> pairRef = pair;

    engine::Object::Destroy(f.object);
    // The checks wait for a step after Destroy. From here the fixture's object, filter and chunk
    // pointers must not be used, which is why the Refs were taken beforehand.
    f.world.Step();
    EXPECT_FALSE(block);
    EXPECT_FALSE(face);
    EXPECT_FALSE(pairRef);
}

}  // namespace geomesh
