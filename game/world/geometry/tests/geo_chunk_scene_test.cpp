/*
 * Checks what a chunk stores and what it derives: block lists are read from JSON, mistakes in them
 * reported, lists written back, objects copied and two chunks of a scene linked. Some tests splice
 * a chunk's fields into a one-object scene and find the chunk by its object's name; others add the
 * component in code. After a read, each block has its six faces, with the listed entries applied
 * over the defaults, and the inner flags and the id counter are worked out again. Types must be
 * registered, and expected errors announced, before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/activation_batch.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/json_record.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/foundation/services/register_services_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/camera/register_camera_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/test_world.h"

namespace geoscene {

using engine::Quaternion;
using engine::Vector3;

// The tolerance applies to each axis and not to the distance, and a failure shows which axis is
// off.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

struct SceneFixture {
    testkit::TestWorld world;

    // Scene files name components by type, so the types have to be registered before Load. A
    // fixture is built for every test and every case, so this runs repeatedly in one process.
    SceneFixture() {
        engine::RegisterEngineTypes();
        RegisterServicesTypes();
        RegisterCameraTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
        ApplyGameExecutionOrder();
    }

    void Load(const std::string& text) {
        // The batch covers the whole build and closes as Load returns, before the caller looks at
        // an object. A failed assertion leaves Load but not the calling test, so a null check on
        // the chunk is still useful there.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), text, "Level"));
    }

    /// A scene of one object carrying a mesh filter and a chunk with these fields.
    void LoadChunk(const std::string& chunkFields, const char* name = "Terrace") {
        // Both strings are spliced in without escaping: chunkFields must be a complete JSON
        // object, and a quote in name would break the text. The mesh filter gives the chunk a
        // place for its mesh. There is no navigation service in this scene.
        Load(R"({"objects": [{"ref": 1, "name": ")" + std::string(name) +
             R"(", "components": [{"type": "engine.MeshFilter"}, {"type": "GeoChunk", "fields": )" +
             chunkFields + "}]}]}");
    }

    // The result is null both when no object has the name and when the object carries no chunk.
    static GeoChunk* Chunk(const char* name = "Terrace") {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object != nullptr ? object->GetComponent<GeoChunk>() : nullptr;
    }
};

// The three blocks stand in a row along x, so two pairs of sides touch: 24 with 33, and 34 with
// 76. The last block is turned 90 degrees about up, which brings its back, side 5, to face -x
// where an unturned block has its left.
TEST(GeoChunkScene, HandWrittenBlockListLoadsWithItsFaceSettingsAndMesh) {
    SceneFixture f;
    engine::Mesh* stairs = engine::Mesh::Create("Stairs");
    // Three vertices instead of a quad's four make this mesh recognisable in the vertex count at
    // the end.
    stairs->SetVertices({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0.5f, 0.5f}});
    stairs->SetUV({{0, 0}, {1, 0}, {0.5f, 1}});
    stairs->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    stairs->SetTriangles(std::vector<int>{0, 2, 1});
    // The mesh must be in the resources before the load, because the block list refers to it by
    // this path.
    engine::Resources::Add("Meshes/Stairs", stairs);

    // A side may be given by name or by number; 4 is the front. Angles are written in degrees and
    // held as quaternions.
    f.LoadChunk(R"({"offScreenNav": true, "blocks": [
        {"localPosition": {"x": 0, "y": 0, "z": 0},
         "faces": [{"side": "Top", "hasNav": true}]},
        {"localPosition": {"x": 1, "y": 0, "z": 0},
         "faces": [{"side": "Top", "hasNav": true, "navAudioType": "Leaves"}, {"side": 4, "enabled": false}]},
        {"blockId": 70, "localPosition": {"x": 2, "y": 0, "z": 0}, "localEulerAngles": {"x": 0, "y": 90, "z": 0},
         "faces": [{"side": "Top", "hasNav": true, "navType": "Stairs", "mesh": {"asset": "Meshes/Stairs"},
                    "eulerAngles": {"x": 0, "y": 180, "z": 0}}]}
    ]})");
    GeoChunk* chunk = f.Chunk();
    ASSERT_NE(nullptr, chunk);
    ASSERT_EQ(3u, chunk->blocks.size());
    // Blocks without an id take the next ones that the list does not give.
    EXPECT_EQ(20, chunk->blocks[0]->blockId);
    EXPECT_EQ(30, chunk->blocks[1]->blockId);
    EXPECT_EQ(70, chunk->blocks[2]->blockId);
    // The counter is the highest block id divided by ten: 70 gives 7. In the round-trip test ids
    // 20 and 30 give 3, and the next block added there gets 40.
    EXPECT_EQ(7, chunk->idCounter());
    EXPECT_TRUE(chunk->offScreenNav);

    // A face id is the block id plus one plus the side number: 31 is the top of block 30, 35 its
    // front, 71 the top of block 70.
    const GeoFace* leaves = chunk->GetFaceWithID(31);
    ASSERT_NE(nullptr, leaves);
    EXPECT_TRUE(leaves->hasNav);
    EXPECT_EQ(NavFace::NavAudioType::Leaves, leaves->navAudioType);
    EXPECT_FALSE(chunk->GetFaceWithID(35)->enabled);
    const GeoFace* stairsFace = chunk->GetFaceWithID(71);
    EXPECT_EQ(GeoFace::NavType::Stairs, stairsFace->navType);
    // The face refers to the very mesh in the resources, not to a copy of it.
    EXPECT_EQ(stairs, stairsFace->mesh.Get());
    EXPECT_EQ(Quaternion::Euler(0, 180, 0), stairsFace->rotation);
    EXPECT_EQ(Quaternion::Euler(0, 90, 0), chunk->blocks[2]->localRotation);
    EXPECT_FALSE(chunk->GetFaceWithID(22)->hasNav);  // untouched faces keep the defaults
    EXPECT_TRUE(chunk->GetFaceWithID(22)->enabled);

    // Inner faces and the mesh are derived when the scene loads.
    for (int inner : {24, 33, 34, 76}) EXPECT_TRUE(chunk->GetFaceWithID(inner)->isInner) << inner;
    const engine::Mesh* mesh = chunk->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(nullptr, mesh);
    // The name is the object's name followed by Mesh.
    EXPECT_EQ("TerraceMesh", mesh->name);
    // 18 faces, 4 hidden, 1 disabled, one of them a 3-vertex mesh: 12 quads and the stairs.
    EXPECT_EQ(12 * 4 + 3, mesh->vertexCount());
}

TEST(GeoChunkScene, MistakesInTheBlockListAreReportedAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* blocks;
        const char* error;
        // A rejected id does not cost the block: it gets the next free id instead, so 25 becomes
        // 20. Of two blocks with id 30 the first keeps it and the second becomes 20, not 40, which
        // gives 30, 20 in list order.
        std::vector<int> blockIds;
        const char* readerError = nullptr;  // the field reader's own line, before the chunk's
    };
    const Case cases[] = {
        {"id not a multiple of 10",
         R"([{"blockId": 25}])",
         "block id 25 is not a positive multiple of 10",
         {20}},
        {"negative id", R"([{"blockId": -10}])", "block id -10 is not a positive multiple of 10", {20}},
        {"id listed twice",
         R"([{"blockId": 30}, {"blockId": 30, "localPosition": {"x": 1, "y": 0, "z": 0}}])",
         "block id 30 is listed twice",
         {30, 20}},
        {"side out of range", R"([{"faces": [{"side": 7, "hasNav": true}]}])", "lists face side 7", {20}},
        {"side missing", R"([{"faces": [{"hasNav": true}]}])", "names no side", {20}},
        {"side misspelt",
         R"([{"faces": [{"side": "Up", "hasNav": true}]}])",
         "names no side",
         {20},
         "is not a value of GeoChunk.Side"},
        {"side listed twice",
         R"([{"faces": [{"side": "Bottom", "hasNav": true}, {"side": 1, "enabled": false}]}])",
         "lists face side 1 twice",
         {20}},
        {"rotation not of unit length",
         R"([{"localRotation": {"x": 0, "y": 2, "z": 0, "w": 0}}])",
         "block 20 localRotation is not a unit rotation",
         {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        // The errors are logged during the load, so they have to be announced before it. A
        // misspelt side logs two: the reader rejects the word, then the chunk finds the entry
        // without a side.
        f.world.log().ExpectError(c.error);
        if (c.readerError != nullptr) f.world.log().ExpectError(c.readerError);
        f.LoadChunk(std::string(R"({"blocks": )") + c.blocks + "}");
        // The mistake must be reported once, not again each time the chunk works on its blocks.
        EXPECT_EQ(1, f.world.log().Count(engine::LogLevel::Error, c.error));
        GeoChunk* chunk = SceneFixture::Chunk();
        ASSERT_NE(nullptr, chunk);
        std::vector<int> ids;
        for (const auto& block : chunk->blocks) ids.push_back(block->blockId);
        EXPECT_EQ(c.blockIds, ids);
        for (const auto& block : chunk->blocks) {
            // Whatever its entry says, a block ends up with a full set of faces.
            EXPECT_EQ(6u, block->faces.size());
            // The dot product of a quaternion with itself is its squared length. The case with y 2
            // would give 4 if the rotation were taken over as written.
            EXPECT_NEAR(1.0f, Quaternion::Dot(block->localRotation, block->localRotation), 1e-5f);
            // A missing or misspelt side that fell back to 0 would show up here as a walkable top.
            EXPECT_FALSE(block->FaceAt(0)->hasNav);  // a rejected entry changes no face
        }
    }
    // A side named twice keeps the settings of its first entry.
    SceneFixture f;
    f.world.log().ExpectError("twice");
    f.LoadChunk(
        R"({"blocks": [{"faces": [{"side": "Bottom", "hasNav": true}, {"side": 1, "enabled": false}]}]})");
    // Bottom and 1 name the same side, face 22. Its first entry leaves enabled at the default, so
    // true on the next line shows that the second entry was dropped and not merged.
    EXPECT_TRUE(SceneFixture::Chunk()->GetFaceWithID(22)->hasNav);
    EXPECT_TRUE(SceneFixture::Chunk()->GetFaceWithID(22)->enabled);
}

TEST(GeoChunkScene, StoredFormRoundTripsAndListsOnlyChangedFaces) {
    SceneFixture f;
    engine::GameObject* object = f.world.Create("Source");
    object->AddComponent<engine::MeshFilter>();
    GeoChunk* source = object->AddComponent<GeoChunk>();
    // Reset leaves one default block with id 20, so the block added next gets id 30.
    source->Reset();
    GeoBlock* second = source->AddBlock();
    // The second block sits on the first, so the first one's top, face 21, is hidden; a turn about
    // up does not change that.
    second->localPosition = {0, 1, 0};
    second->localRotation = Quaternion::AngleAxis(90.0f, Vector3::up);
    second->FaceAt(0)->hasNav = true;
    second->FaceAt(0)->manualDepthOffset = 0.5f;
    second->FaceAt(0)->rotation = Quaternion::AngleAxis(90.0f, Vector3::up);
    second->FaceAt(5)->navType = GeoFace::NavType::Ladder;
    source->cullBackFaces = false;
    source->offScreenNav = true;

    const std::string text = engine::ObjectToJson(*source);
    const nlohmann::json written = nlohmann::json::parse(text);
    // The parsed JSON is const, so indexing it cannot add a missing key. The faces key therefore
    // has to be written even for a block whose faces are all at their defaults.
    ASSERT_EQ(2u, written["blocks"].size());
    EXPECT_TRUE(written["blocks"][0]["faces"].empty());
    // Two faces differ from the defaults: the top with several settings and side 5 with its
    // navigation type alone.
    EXPECT_EQ(2u, written["blocks"][1]["faces"].size());

    engine::GameObject* target = f.world.Create("Target");
    target->AddComponent<engine::MeshFilter>();
    GeoChunk* copy = target->AddComponent<GeoChunk>();
    ASSERT_TRUE(engine::ObjectFromJson(*copy, text));
    ASSERT_EQ(2u, copy->blocks.size());
    // Reading makes new block objects, so a later change to one chunk's blocks does not reach the
    // other's.
    EXPECT_NE(source->blocks[1].Get(), copy->blocks[1].Get());
    EXPECT_EQ(30, copy->blocks[1]->blockId);
    // The counter has to match the blocks that were read; if it stayed behind, the block added
    // below could take an id already in use.
    EXPECT_EQ(3, copy->idCounter());
    ExpectNear({0, 1, 0}, copy->blocks[1]->localPosition);
    EXPECT_EQ(second->localRotation, copy->blocks[1]->localRotation);
    const GeoFace* top = copy->GetFaceWithID(31);
    EXPECT_TRUE(top->hasNav);
    EXPECT_EQ(0.5f, top->manualDepthOffset);
    EXPECT_EQ(second->FaceAt(0)->rotation, top->rotation);
    EXPECT_EQ(GeoFace::NavType::Ladder, copy->GetFaceWithID(36)->navType);
    EXPECT_TRUE(copy->offScreenNav);
    EXPECT_TRUE(copy->GetFaceWithID(21)->isInner);  // derived again after the read
    EXPECT_EQ(40, copy->AddBlock()->blockId);

    // Reads that do not name the blocks, or name them as they stand, keep the live objects.
    GeoBlock* kept = copy->blocks[0].Get();
    // Only the named field changes. The blocks keep their addresses, so pointers to them stay
    // valid across such a partial read.
    ASSERT_TRUE(engine::ObjectFromJson(*copy, R"({"cullBackFaces": true})"));
    EXPECT_EQ(kept, copy->blocks[0].Get());
    GeoBlock* sourceBlock = source->blocks[0].Get();
    // Unlike the copy, the source has been written out before this read; having been written must
    // not make the read replace its blocks.
    ASSERT_TRUE(engine::ObjectFromJson(*source, R"({"offScreenNav": false})"));  // after a write
    EXPECT_EQ(sourceBlock, source->blocks[0].Get());
}

TEST(GeoChunkScene, ACopiedChunkOwnsItsBlocksAndMesh) {
    SceneFixture f;
    engine::GameObject* object = f.world.Create("Original");
    object->AddComponent<engine::MeshFilter>();
    GeoChunk* original = object->AddComponent<GeoChunk>();
    original->Reset();
    // The flag is changed from its default so that a copied block can be told from a freshly made
    // one.
    original->blocks[0]->FaceAt(0)->hasNav = true;

    engine::GameObject* copyObject = engine::Instantiate(object);
    GeoChunk* copy = copyObject->GetComponent<GeoChunk>();
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(1u, copy->blocks.size());
    EXPECT_NE(original->blocks[0].Get(), copy->blocks[0].Get());
    // The faces are compared as well as the block, since a new block that shared the old faces
    // would still tie the two chunks together.
    EXPECT_NE(original->blocks[0]->FaceAt(0), copy->blocks[0]->FaceAt(0));
    EXPECT_TRUE(copy->blocks[0]->FaceAt(0)->hasNav);
    const engine::Mesh* copyMesh = copyObject->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(nullptr, copyMesh);
    // With a shared mesh, rebuilding one chunk would change how the other is drawn.
    EXPECT_NE(object->GetComponent<engine::MeshFilter>()->sharedMesh(), copyMesh);
    // A lone block has no hidden side: six quads of four vertices each make 24.
    EXPECT_EQ(24, copyMesh->vertexCount());
}

TEST(GeoChunkScene, TwoChunksOfASceneFileLinkThroughTheNavigationService) {
    SceneFixture f;
    // A reference may name an object that comes later in the text: the controller points to 2 and
    // 3, which are defined further down among its own children.
    f.Load(R"({"objects": [
        {"ref": 1, "name": "Camera Rig", "components": [{"type": "CameraController", "fields": {
            "cameraOrientationSpace": {"ref": 2}, "cameraMovementTarget": {"ref": 3}}}],
         "children": [{"ref": 2, "name": "Orientation", "children": [
            {"ref": 3, "name": "Movement Target", "transform": {"r": [35.26439, 45, 0]}, "children": [
                {"ref": 4, "name": "Camera", "tag": "MainCamera",
                 "components": [{"type": "engine.Camera", "fields": {"orthographic": true}}]}]}]}]},
        {"ref": 10, "name": "Navigation", "components": [{"type": "NavService"}]},
        {"ref": 11, "name": "Final Pass", "components": [{"type": "FinalUpdateService"}]},
        {"ref": 20, "name": "West", "components": [{"type": "engine.MeshFilter"}, {"type": "GeoChunk", "fields": {
            "blocks": [{"faces": [{"side": "Top", "hasNav": true}]}]}}]},
        {"ref": 30, "name": "East", "transform": {"p": [1, 0, 0]},
         "components": [{"type": "engine.MeshFilter"}, {"type": "GeoChunk", "fields": {
            "blocks": [{"faces": [{"side": "Top", "hasNav": true}]}]}}]}
    ]})");
    // One frame runs before the graph is read, so that the service has had its turn with both
    // chunks.
    f.world.Step();

    NavService* service = NavService::Instance().Get();
    ASSERT_NE(nullptr, service);
    const GeoChunk* west = SceneFixture::Chunk("West");
    const GeoChunk* east = SceneFixture::Chunk("East");
    // Face ids are unique within a chunk, not within the scene: both tops are 21, so each is
    // looked up through its own chunk.
    NavFace* westFace = west->GetNavFaceFromGeoFace(*west->GetFaceWithID(21));
    NavFace* eastFace = east->GetNavFaceFromGeoFace(*east->GetFaceWithID(21));
    ASSERT_NE(nullptr, westFace);
    ASSERT_NE(nullptr, eastFace);
    ExpectNear({1, 0.5f, 0}, eastFace->worldPosition);
    EXPECT_EQ(2u, service->navFaces().size());

    const NavEdge* westRight = nullptr;
    const NavEdge* eastLeft = nullptr;
    for (int i = 0; i < 4; ++i) {
        // Neither chunk is turned, so the edges point straight along the axes and can be matched
        // by plain comparison.
        if (westFace->Edge(i)->worldForward == Vector3::right) westRight = westFace->Edge(i);
        if (eastFace->Edge(i)->worldForward == Vector3::left) eastLeft = eastFace->Edge(i);
    }
    ASSERT_NE(nullptr, westRight);
    ASSERT_NE(nullptr, eastLeft);
    // The blocks are one unit wide and their centres one unit apart, so the two edges meet at x
    // 0.5, both at height 0.5. That makes the link between the chunks a flat one.
    const NavEdgeLink* link = service->GetLink(westRight, eastLeft);
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(NavEdgeLink::NavLinkType::Flat, link->navLinkType);
}

}  // namespace geoscene
