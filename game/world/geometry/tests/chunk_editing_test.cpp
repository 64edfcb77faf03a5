/*
 * Checks the chunk editing tool on small chunks of unit blocks: extruding and retracting faces,
 * matching a face by normal, picking with a ray, and keeping a selection. Each test builds its own
 * fixture, places blocks at whole positions and compares block counts, ids and selections with
 * what the edit should leave. Selections are lists of block and face ids held by the chunk, so
 * several editors on one chunk share them. Errors a test provokes on purpose are announced to the
 * world's log before the call that raises them.
 */
#include "game/world/geometry/chunk_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"
#include "engine/reflect/json_record.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/engine_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/test_world.h"

namespace chunkediting {

using engine::Vector3;

// Slots as FaceAt takes them: the tests below expect slot 0 to face up and slot 4 to face forward,
// along positive z.
constexpr int kTop = 0;
constexpr int kFront = 4;

/// A chunk with no blocks and an editor on it.
struct EditFixture {
    testkit::TestWorld world;
    GeoChunk* chunk = nullptr;
    std::vector<int> noIds;

    // Types are registered before any object is created. The block list is cleared last, so
    // whatever the chunk was set up with does not count in the tests.
    EditFixture() {
        engine::RegisterEngineTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
        engine::GameObject* object = world.Create("Chunk");
        object->AddComponent<engine::MeshFilter>();
        chunk = object->AddComponent<GeoChunk>();
        chunk->CheckRequiredComponents();
        chunk->blocks.clear();
    }

    // The position is set after AddBlock has returned, and nothing here refreshes the mesh or the
    // inner faces for the new place.
    GeoBlock* AddBlockAt(Vector3 position) {
        GeoBlock* block = chunk->AddBlock();
        block->localPosition = position;
        return block;
    }
};

// The top face is selected and marked walkable while the unselected front is disabled; finding
// both on the new block shows that it takes the settings of all its source's faces checked here,
// not just the extruded one.
TEST(ChunkEditing, ExtrudingTopOfLoneBlockAddsBlockAboveAndMovesSelection) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    block->FaceAt(kTop)->hasNav = true;
    block->FaceAt(kFront)->enabled = false;
    ChunkEditing edit(f.chunk);
    edit.AddFaceToSelection(*block, *block->FaceAt(kTop));

    edit.ExtrudeSelectedFaces();

    ASSERT_EQ(f.chunk->blocks.size(), 2u);
    GeoBlock* added = f.chunk->blocks[1].Get();
    EXPECT_EQ(added->localPosition, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(added->FaceAt(kTop)->hasNav);
    EXPECT_FALSE(added->FaceAt(kFront)->enabled);
    EXPECT_EQ(edit.selectedBlocks(), std::vector<int>{added->blockId});
    EXPECT_EQ(edit.selectedFaces(), std::vector<int>{added->FaceAt(kTop)->faceId});
}

// The cell above is already filled, so no block is added. The lower block leaves the selection,
// yet its top face stays selected.
TEST(ChunkEditing, ExtrudingIntoTakenCellAddsNothingAndDeselectsBlock) {
    EditFixture f;
    GeoBlock* lower = f.AddBlockAt(Vector3::zero);
    f.AddBlockAt(Vector3(0.0f, 1.0f, 0.0f));
    ChunkEditing edit(f.chunk);
    edit.AddFaceToSelection(*lower, *lower->FaceAt(kTop));

    edit.ExtrudeSelectedFaces();

    EXPECT_EQ(f.chunk->blocks.size(), 2u);
    EXPECT_EQ(edit.selectedBlocks(), f.noIds);
    EXPECT_EQ(edit.selectedFaces(), std::vector<int>{lower->FaceAt(kTop)->faceId});
}

// An amount of -1 pulls the surface in by one block. Only the upper block is selected and the
// normal picks its top; afterwards the selection sits on the block that has become the top of the
// column.
TEST(ChunkEditing, RetractingTopOfColumnRemovesUpperBlockAndSelectsLowerTop) {
    EditFixture f;
    GeoBlock* lower = f.AddBlockAt(Vector3::zero);
    GeoBlock* upper = f.AddBlockAt(Vector3(0.0f, 1.0f, 0.0f));
    ChunkEditing edit(f.chunk);
    edit.AddBlockToSelection(*upper);

    edit.ExtrudeSelectedFacesWithNormal(Vector3::up, -1.0f, false);

    ASSERT_EQ(f.chunk->blocks.size(), 1u);
    EXPECT_EQ(f.chunk->blocks[0].Get(), lower);
    EXPECT_EQ(edit.selectedBlocks(), std::vector<int>{lower->blockId});
    EXPECT_EQ(edit.selectedFaces(), std::vector<int>{lower->FaceAt(kTop)->faceId});
}

// Here the normal is zero and the face comes from the selection. With no block beneath to fall
// back on, the block and the selection both stay.
TEST(ChunkEditing, RetractingLoneBlockChangesNothing) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    ChunkEditing edit(f.chunk);
    edit.AddFaceToSelection(*block, *block->FaceAt(kTop));

    edit.ExtrudeSelectedFacesWithNormal(Vector3::zero, -1.0f, false);

    EXPECT_EQ(f.chunk->blocks.size(), 1u);
    EXPECT_EQ(edit.selectedBlocks(), std::vector<int>{block->blockId});
    EXPECT_EQ(edit.selectedFaces(), std::vector<int>{block->FaceAt(kTop)->faceId});
}

TEST(ChunkEditing, FaceNormalMatchNeedsAboutEighteenDegrees) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    // 30 degrees off the up axis in every plane that holds it: cos 30 is below the match threshold.
    const float rad = 30.0f * 3.14159265f / 180.0f;
    EXPECT_EQ(ChunkEditing::FindFaceWithNormalInBlock(*block, Vector3(std::sin(rad), std::cos(rad), 0.0f)),
              nullptr);
    // Normalised, the y part is about 0.995, some 6 degrees off up, so it matches. With cos 30 at
    // 0.866, the two checks place the threshold between those values.
    EXPECT_EQ(ChunkEditing::FindFaceWithNormalInBlock(*block, Vector3(0.0f, 0.99f, 0.1f).normalized()),
              block->FaceAt(kTop));
}

TEST(ChunkEditing, RayThroughFrontFaceHitsIt) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    ChunkEditing edit(f.chunk);
    engine::RaycastHit hit;
    GeoBlock* hitBlock = nullptr;
    GeoFace* hitFace = nullptr;

    // The ray starts at z 10 and runs towards negative z. The front face lies half a block out at
    // z 0.5, so the distance is 10 - 0.5 = 9.5.
    ASSERT_TRUE(edit.Raycast(engine::Ray(Vector3(0.0f, 0.0f, 10.0f), Vector3::back), hit, hitBlock, hitFace));

    EXPECT_EQ(hitBlock, block);
    EXPECT_EQ(hitFace, block->FaceAt(kFront));
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_EQ(hit.point, Vector3(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(hit.normal, Vector3::forward);
}

TEST(ChunkEditing, RayMissClearsOutputs) {
    EditFixture f;
    f.AddBlockAt(Vector3::zero);
    ChunkEditing edit(f.chunk);
    engine::RaycastHit hit;
    // The outputs start with stale values, so the checks prove that a miss resets them and does
    // not just leave them alone.
    hit.distance = 3.0f;
    GeoBlock* hitBlock = f.chunk->blocks[0].Get();
    GeoFace* hitFace = hitBlock->FaceAt(kTop);

    // At x 2 the ray passes 1.5 beyond the block's side at x 0.5.
    EXPECT_FALSE(
        edit.Raycast(engine::Ray(Vector3(2.0f, 0.0f, 10.0f), Vector3::back), hit, hitBlock, hitFace));

    EXPECT_EQ(hitBlock, nullptr);
    EXPECT_EQ(hitFace, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
}

// The second block spans z 9.5 to 10.5, behind the origin at z 5. Measured along the ray its faces
// lie at -4.5 and -5.5, which would win if the smallest signed distance were taken. The right hit
// is at 5 - 0.5 = 4.5.
TEST(ChunkEditing, FaceBehindRayOriginDoesNotWinPick) {
    EditFixture f;
    GeoBlock* ahead = f.AddBlockAt(Vector3::zero);
    f.AddBlockAt(Vector3(0.0f, 0.0f, 10.0f));
    ChunkEditing edit(f.chunk);
    engine::RaycastHit hit;
    GeoBlock* hitBlock = nullptr;
    GeoFace* hitFace = nullptr;

    ASSERT_TRUE(edit.Raycast(engine::Ray(Vector3(0.0f, 0.0f, 5.0f), Vector3::back), hit, hitBlock, hitFace));

    EXPECT_EQ(hitBlock, ahead);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST(ChunkEditing, FaceToggleCarriesItsBlockAndUnknownIdIsReported) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    ChunkEditing edit(f.chunk);
    GeoFace& top = *block->FaceAt(kTop);

    // The first toggle selects the face and its block; the second drops both, as no other face of
    // the block is selected.
    edit.ToggleSelectionFace(*block, top);
    EXPECT_EQ(edit.selectedBlocks(), std::vector<int>{block->blockId});
    edit.ToggleSelectionFace(*block, top);
    EXPECT_EQ(edit.selectedBlocks(), f.noIds);
    EXPECT_EQ(edit.selectedFaces(), f.noIds);

    f.world.log().ExpectError("no face with id 999");
    // No block can own this id: 999 would be slot 8 of block 990, and slots end at 5.
    edit.AddFaceToSelection(999);
    EXPECT_EQ(edit.selectedFaces(), f.noIds);
}

TEST(ChunkEditing, TheSelectionLivesInTheChunkAndTravelsWithTheScene) {
    EditFixture f;
    GeoBlock* block = f.AddBlockAt(Vector3::zero);
    // This editor is a temporary that is gone after the statement, so what follows can only come
    // from the chunk.
    ChunkEditing(f.chunk).AddFaceToSelection(*block, *block->FaceAt(kTop));

    // Another tool on the same chunk sees it, and so does the chunk's stored form.
    ChunkEditing later(f.chunk);
    EXPECT_EQ(later.selectedFaces(), std::vector<int>{block->FaceAt(kTop)->faceId});
    EXPECT_EQ(later.selectedBlocks(), std::vector<int>{block->blockId});
    const nlohmann::json written = nlohmann::json::parse(engine::ObjectToJson(*f.chunk));
    EXPECT_EQ(written["_selectedFaces"], nlohmann::json::array({block->FaceAt(kTop)->faceId}));
    EXPECT_EQ(written["_selectedBlocks"], nlohmann::json::array({block->blockId}));

    // A stored selection is what the tools start from.
    const int front = block->FaceAt(kFront)->faceId;
    // The JSON brings no block list, so OnAfterDeserialize keeps the live blocks and the block
    // pointer stays valid below.
    ASSERT_TRUE(engine::ObjectFromJson(*f.chunk, nlohmann::json({{"_selectedFaces", {front}}}).dump()));
    EXPECT_EQ(later.selectedFaces(), std::vector<int>{front});
    // The editor was made before the read, yet it acts on the new selection: the front is disabled
    // and the formerly selected top is not.
    later.EnableSelectedFaces(false);
    EXPECT_FALSE(block->FaceAt(kFront)->enabled);
    EXPECT_TRUE(block->FaceAt(kTop)->enabled);
}

TEST(ChunkEditing, GoneChunkReportsAndEditsNothing) {
    EditFixture f;
    ChunkEditing edit(f.chunk);
    // The editor outlives its chunk from here on. Its calls must notice that, and the centre falls
    // back to the zero vector.
    engine::Object::DestroyImmediate(f.chunk);
    f.world.log().ExpectError("the chunk is gone");

    edit.ExtrudeSelectedFaces();
    EXPECT_EQ(edit.GetCentreBlocksPosition(), Vector3::zero);
}

}  // namespace chunkediting
