/*
 * Edits one chunk through two id lists stored on it, the selected blocks and the selected faces:
 * the selection methods maintain them, and the bulk face edits, deletion and extrusion work
 * through them. Ids are resolved again at each use, so an id whose block has been deleted is
 * skipped. Face switches, shape changes and bulk deletions finish with Rebuild, while extruding,
 * cloning and moving change only the data, so a caller can group several before updating the
 * chunk. Picking intersects the ray with planes computed from the block poses and needs neither
 * the built mesh nor a collider.
 */
#include "game/world/geometry/chunk_editing.h"

#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// Normals closer than about 18 degrees count as the same direction.
constexpr float kSameNormalDot = 0.95f;
/// Half of a face's unit square, in world units.
constexpr float kFaceHalfExtent = 0.5f;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps a repeated selection from adding a second entry, which a single RemoveFirst would leave
// behind.
void AddUnique(std::vector<int>& ids, int id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

/// Removes the first occurrence only: the lists may hold repeats on purpose.
void RemoveFirst(std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

template <typename Visit>
void ForEachFace(const GeoBlock& block, Visit&& visit) {
    // Slots whose face is gone are skipped. The walk runs over the live vector, so visit may
    // change a face but must not add or remove slots.
    for (const engine::Ref<GeoFace>& ref : block.faces)
        if (GeoFace* face = ref.Get()) visit(*face);
}

}  // namespace

GeoChunk* ChunkEditing::Chunk(const char* operation) const {
    GeoChunk* chunk = _chunk.Get();
    if (!chunk) D::Error("ChunkEditing", std::string(operation) + ": the chunk is gone; nothing edited");
    return chunk;
}

void ChunkEditing::Rebuild(GeoChunk& chunk) {
    // The inner-face pass comes first so that the mesh build starts from isInner flags matching
    // the edited blocks; in the other order it would run on flags from before the edit.
    chunk.UpdateInnerFaces();
    chunk.UpdateMesh(false);
}

// ---- Selection ------------------------------------------------------------------------------------

void ChunkEditing::ClearSelection() {
    GeoChunk* chunk = Chunk("ClearSelection");
    if (!chunk) return;
    chunk->_selectedBlocks.clear();
    chunk->_selectedFaces.clear();
}

void ChunkEditing::AddBlockToSelection(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("AddBlockToSelection");
    // A block already listed is left as it is, even when a single face put it there;
    // SelectAllFacesInBlock adds its other faces in that case.
    if (!chunk || Contains(chunk->_selectedBlocks, block.blockId)) return;
    chunk->_selectedBlocks.push_back(block.blockId);
    SelectAllFacesInBlock(block);
}

void ChunkEditing::RemoveBlockFromSelection(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("RemoveBlockFromSelection");
    if (!chunk || !Contains(chunk->_selectedBlocks, block.blockId)) return;
    RemoveFirst(chunk->_selectedBlocks, block.blockId);
    DeselectAllFacesInBlock(block);
}

void ChunkEditing::ToggleSelectionBlock(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("ToggleSelectionBlock");
    if (!chunk) return;
    // Goes by the block list alone, so a block listed through one selected face toggles off and
    // its faces leave the selection with it.
    if (Contains(chunk->_selectedBlocks, block.blockId))
        RemoveBlockFromSelection(block);
    else
        AddBlockToSelection(block);
}

void ChunkEditing::SelectAllFacesInBlock(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("SelectAllFacesInBlock");
    if (!chunk) return;
    ForEachFace(block, [&](GeoFace& face) { AddUnique(chunk->_selectedFaces, face.faceId); });
}

void ChunkEditing::DeselectAllFacesInBlock(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("DeselectAllFacesInBlock");
    if (!chunk) return;
    ForEachFace(block, [&](GeoFace& face) { RemoveFirst(chunk->_selectedFaces, face.faceId); });
}

void ChunkEditing::AddFaceToSelection(const GeoBlock& block, const GeoFace& face) {
    GeoChunk* chunk = Chunk("AddFaceToSelection");
    if (!chunk) return;
    // Selecting a face lists its block too. The face removal methods keep the other half of this
    // rule by dropping the block once none of its faces is selected.
    AddUnique(chunk->_selectedFaces, face.faceId);
    AddUnique(chunk->_selectedBlocks, block.blockId);
}

void ChunkEditing::AddFaceToSelection(int faceId) {
    GeoChunk* chunk = Chunk("AddFaceToSelection");
    if (!chunk) return;
    GeoFace* face = chunk->GetFaceWithID(faceId);
    GeoBlock* block = face ? chunk->GetBlockForFace(*face) : nullptr;
    // A block is looked up only for a face that was found, so this one test covers both
    // dereferences below.
    if (!block) {
        D::Error("ChunkEditing", "AddFaceToSelection: no face with id", faceId,
                 "in the chunk; selection unchanged");
        return;
    }
    AddFaceToSelection(*block, *face);
}

void ChunkEditing::RemoveFaceFromSelection(const GeoFace& face) {
    GeoChunk* chunk = Chunk("RemoveFaceFromSelection");
    if (!chunk || !Contains(chunk->_selectedFaces, face.faceId)) return;
    // The face has to leave the list before its block is checked, or the check would still find it
    // and keep the block.
    RemoveFirst(chunk->_selectedFaces, face.faceId);
    if (GeoBlock* block = chunk->GetBlockForFace(face)) DeslectBlockWithNoSelectedFaces(*block);
}

void ChunkEditing::ToggleSelectionFace(const GeoBlock& block, const GeoFace& face) {
    GeoChunk* chunk = Chunk("ToggleSelectionFace");
    if (!chunk) return;
    if (Contains(chunk->_selectedFaces, face.faceId)) {
        RemoveFirst(chunk->_selectedFaces, face.faceId);
        DeslectBlockWithNoSelectedFaces(block);
    } else {
        AddFaceToSelection(block, face);
    }
}

void ChunkEditing::DeslectBlockWithNoSelectedFaces(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("DeslectBlockWithNoSelectedFaces");
    if (!chunk) return;
    // A block without a live face ends with false here and is dropped from the selection as well.
    bool anySelected = false;
    ForEachFace(block, [&](GeoFace& face) {
        anySelected = anySelected || Contains(chunk->_selectedFaces, face.faceId);
    });
    if (!anySelected) RemoveFirst(chunk->_selectedBlocks, block.blockId);
}

const std::vector<int>& ChunkEditing::selectedBlocks() const {
    // Gives the method something to refer to when the chunk is gone. The chunk is read directly
    // rather than through Chunk, so polling the selection writes no error line. With a live chunk
    // the returned reference follows later edits; copy the list before walking it while selecting
    // or deselecting.
    static const std::vector<int> none;
    const GeoChunk* chunk = _chunk.Get();
    return chunk != nullptr ? chunk->_selectedBlocks : none;
}

const std::vector<int>& ChunkEditing::selectedFaces() const {
    static const std::vector<int> none;
    const GeoChunk* chunk = _chunk.Get();
    return chunk != nullptr ? chunk->_selectedFaces : none;
}

// ---- Face edits -----------------------------------------------------------------------------------

namespace {

template <typename Edit>
void ForEachSelectedFace(const GeoChunk& chunk, const std::vector<int>& ids, Edit&& edit) {
    // Ids that no longer resolve are skipped. The callers pass the chunk's live list, so edit may
    // change faces but not the selection.
    for (int id : ids)
        if (GeoFace* face = chunk.GetFaceWithID(id)) edit(*face);
}

}  // namespace

void ChunkEditing::EnableSelectedFaces(bool enable) {
    GeoChunk* chunk = Chunk("EnableSelectedFaces");
    if (!chunk) return;
    ForEachSelectedFace(*chunk, chunk->_selectedFaces, [&](GeoFace& face) { face.enabled = enable; });
    // A switched face affects its neighbour too: once disabled it no longer hides the face
    // opposite, so the inner flags have to be worked out again along with the mesh.
    Rebuild(*chunk);
}

void ChunkEditing::AddNavToSelectedFaces() {
    GeoChunk* chunk = Chunk("AddNavToSelectedFaces");
    if (!chunk) return;
    ForEachSelectedFace(*chunk, chunk->_selectedFaces, [](GeoFace& face) {
        // isInner is as the last inner-face pass left it, so after moving or extruding blocks
        // update the chunk before calling this.
        if (!face.isInner) face.hasNav = true;
    });
    Rebuild(*chunk);
}

void ChunkEditing::RemoveNavFromSelectedFaces() {
    GeoChunk* chunk = Chunk("RemoveNavFromSelectedFaces");
    if (!chunk) return;
    ForEachSelectedFace(*chunk, chunk->_selectedFaces, [](GeoFace& face) { face.hasNav = false; });
    Rebuild(*chunk);
}

void ChunkEditing::SetSelectedFacesDepthOffsetEnabled(bool enabled) {
    GeoChunk* chunk = Chunk("SetSelectedFacesDepthOffsetEnabled");
    if (!chunk) return;
    ForEachSelectedFace(*chunk, chunk->_selectedFaces,
                        [&](GeoFace& face) { face.hasManualDepthOffset = enabled; });
}

void ChunkEditing::MoveSelectedFacesDepthOffset(float amount) {
    GeoChunk* chunk = Chunk("MoveSelectedFacesDepthOffset");
    if (!chunk) return;
    // The amount adds to the stored offset, so two calls with 0.25 move a face by 0.5. The offset
    // changes whether or not its switch is on.
    ForEachSelectedFace(*chunk, chunk->_selectedFaces,
                        [&](GeoFace& face) { face.manualDepthOffset += amount; });
}

void ChunkEditing::SetFaceAsQuad(GeoFace& face) {
    GeoChunk* chunk = Chunk("SetFaceAsQuad");
    if (!chunk) return;
    // A face without a mesh can hide an opposite face of any shape, so this change can also turn
    // the neighbour's face into an inner one.
    face.mesh = nullptr;
    face.navType = GeoFace::NavType::Flat;
    Rebuild(*chunk);
}

void ChunkEditing::SetFaceAsLadder(GeoFace& face, engine::Mesh* ladderMesh) {
    GeoChunk* chunk = Chunk("SetFaceAsLadder");
    if (!chunk) return;
    // A face with a mesh hides only an opposite face that uses the same mesh, so a neighbour
    // hidden until now may have to be drawn after this. hasNav stays as it was.
    face.mesh = ladderMesh;
    face.navType = GeoFace::NavType::Ladder;
    Rebuild(*chunk);
}

// ---- Blocks ---------------------------------------------------------------------------------------

void ChunkEditing::MoveBlock(GeoBlock& block, engine::Vector3 localPositionDelta) {
    // The destination is not tested for another block, and the inner flags and the mesh keep the
    // old layout until the chunk is updated.
    block.localPosition += localPositionDelta;
}

GeoBlock* ChunkEditing::CloneBlock(const GeoBlock& oldBlock, engine::Vector3 offset) {
    GeoChunk* chunk = Chunk("CloneBlock");
    if (!chunk) return nullptr;
    // AddBlock supplies a new id and six faces with their own ids and axes, so only look and
    // navigation are copied below. Growing the chunk's list cannot invalidate oldBlock, which
    // refers to the block object and not to a list entry.
    GeoBlock* block = chunk->AddBlock();
    block->localPosition = oldBlock.localPosition + offset;
    block->localRotation = oldBlock.localRotation;
    for (int slot = 0; slot < kGeoFacesPerBlock; ++slot) {
        const GeoFace* from = oldBlock.FaceAt(slot);
        GeoFace* to = block->FaceAt(slot);
        if (!from || !to) continue;
        to->enabled = from->enabled;
        to->mesh = from->mesh;
        to->texture = from->texture;
        to->hasNav = from->hasNav;
        to->navType = from->navType;
    }
    return block;
}

GeoBlock* ChunkEditing::ExtrudeFace(const GeoFace& face) {
    GeoChunk* chunk = Chunk("ExtrudeFace");
    if (!chunk) return nullptr;
    const GeoBlock* block = chunk->GetBlockForFace(face);
    if (!block) {
        D::Error("ChunkEditing", "ExtrudeFace: the face", face.faceId,
                 "is in no block of the chunk; nothing extruded");
        return nullptr;
    }
    // Turns the block-space normal into a one-unit step in chunk space. An unrotated block at (2,
    // 0, 0) extruded through its right face, normal (1, 0, 0), gets its copy at (3, 0, 0).
    const engine::Vector3 step = block->localRotation * face.normal;
    if (chunk->FindBlockAtLocalPosition(block->localPosition + step)) return nullptr;
    return CloneBlock(*block, step);
}

void ChunkEditing::DeleteBlock(const GeoBlock& block) {
    GeoChunk* chunk = Chunk("DeleteBlock");
    if (!chunk) return;
    auto& blocks = chunk->blocks;
    // Matches by address, not by id. Selection entries of the block are not touched, so callers
    // have to tidy both lists.
    auto it = std::find_if(blocks.begin(), blocks.end(),
                           [&](const engine::Ref<GeoBlock>& ref) { return ref.Get() == &block; });
    if (it != blocks.end()) blocks.erase(it);
}

void ChunkEditing::DeleteSelectedBlocks() {
    GeoChunk* chunk = Chunk("DeleteSelectedBlocks");
    if (!chunk) return;
    // DeleteBlock changes the block list and not the selection, which keeps this walk valid; the
    // selection may be cleared only afterwards. An id listed twice finds no block the second time.
    for (int id : chunk->_selectedBlocks)
        if (GeoBlock* block = chunk->GetBlockWithID(id)) DeleteBlock(*block);
    ClearSelection();
    Rebuild(*chunk);
}

void ChunkEditing::ClearBlocks() {
    GeoChunk* chunk = Chunk("ClearBlocks");
    if (!chunk) return;
    // The chunk's id counter is not turned back, so blocks added later do not take over the ids of
    // the removed ones.
    chunk->blocks.clear();
    ClearSelection();
    Rebuild(*chunk);
}

void ChunkEditing::ExtrudeSelectedFacesWithNormal(engine::Vector3 normal, float extrudeSign,
                                                  bool flipExtrudeSign) {
    GeoChunk* chunk = Chunk("ExtrudeSelectedFacesWithNormal");
    if (!chunk) return;
    // Retraction gathers its face list changes in these two and applies them after the walk. No
    // index shifts meanwhile, and a face gained by retracting is not processed again in the same
    // call.
    std::vector<int> removed;
    std::vector<int> added;
    const bool anyDirection = normal == engine::Vector3::zero;
    // The list can change under the walk (entries replaced), so it is walked by index.
    for (std::size_t index = 0; index < chunk->_selectedFaces.size(); ++index) {
        // When two selected faces share a block, retracting through the first deletes the block
        // and the second resolves to null here, so one call retracts a block at most once.
        GeoFace* face = chunk->GetFaceWithID(chunk->_selectedFaces[index]);
        if (!face || face->isInner) continue;
        GeoBlock* block = chunk->GetBlockForFace(*face);
        if (!block) continue;
        const engine::Quaternion b = block->localRotation;
        const engine::Vector3 n = face->normal;
        // The given normal is in chunk space; the inverse block rotation brings it into the block
        // space of n. It needs unit length: with length 0.5 the product could not reach the 0.95
        // threshold. A zero normal gives c = 0, so the sign below is then not flipped.
        const float c = engine::Vector3::Dot(engine::Quaternion::Inverse(b) * normal, n);
        if (!anyDirection) {
            const float match = flipExtrudeSign ? engine::Mathf::Abs(c) : c;
            if (match < kSameNormalDot) continue;
        }
        // With flipping on, faces on both sides pass and the far side gets the reverse sign. For
        // normal up and sign 1, a top face has c = 1 and grows, while a bottom face has c = -1,
        // passes on its absolute value and retracts, so a column shifts upward. Without flipping
        // the bottom face is skipped.
        const float sign = flipExtrudeSign && c < 0.0f ? -extrudeSign : extrudeSign;
        if (sign < 0.0f) {
            // Retracting deletes this block and hands the selection to the one a cell further in.
            // With nothing behind it the block stays, so a row does not shrink below its last
            // block.
            GeoBlock* behind = chunk->FindBlockAtLocalPosition(block->localPosition - b * n);
            if (!behind) continue;
            RemoveFirst(chunk->_selectedBlocks, block->blockId);
            ForEachFace(*block, [&](GeoFace& f) { removed.push_back(f.faceId); });
            DeleteBlock(*block);
            // Blocks on opposite sides of one block can both retract onto it, which lists it
            // twice.
            chunk->_selectedBlocks.push_back(behind->blockId);
            // The direction goes from this block's space to chunk space and on into the space of
            // the block behind, which may be turned differently.
            if (GeoFace* same = FindFaceWithNormalInBlock(
                    *behind, engine::Quaternion::Inverse(behind->localRotation) * (b * n)))
                added.push_back(same->faceId);
        } else {
            RemoveFirst(chunk->_selectedBlocks, block->blockId);
            GeoBlock* newBlock = ExtrudeFace(*face);
            if (!newBlock) continue;
            ForEachFace(*newBlock, [&](GeoFace& f) {
                // The copy has the same rotation and slot axes, so an equal normal picks the face
                // pointing the same way. Its id replaces the old one in place, so the next
                // extrusion continues from the new surface.
                if (f.normal != n) return;
                chunk->_selectedFaces[index] = f.faceId;
                AddUnique(chunk->_selectedBlocks, newBlock->blockId);
            });
        }
    }
    for (int id : removed) RemoveFirst(chunk->_selectedFaces, id);
    chunk->_selectedFaces.insert(chunk->_selectedFaces.end(), added.begin(), added.end());
}

// ---- Queries --------------------------------------------------------------------------------------

namespace {

template <typename Visit>
void ForEachChunkFace(const GeoChunk& chunk, Visit&& visit) {
    // Visits in block list order and then slot order, which decides what counts as first in the
    // queries below. A visitor must not add or remove blocks.
    for (const engine::Ref<GeoBlock>& ref : chunk.blocks)
        if (GeoBlock* block = ref.Get()) ForEachFace(*block, [&](GeoFace& face) { visit(*block, face); });
}

}  // namespace

std::vector<int> ChunkEditing::faceIds() const {
    std::vector<int> ids;
    if (GeoChunk* chunk = Chunk("faceIds"))
        ForEachChunkFace(*chunk, [&](GeoBlock&, GeoFace& f) { ids.push_back(f.faceId); });
    return ids;
}

std::vector<GeoFace*> ChunkEditing::GetOuterFaces() const {
    std::vector<GeoFace*> faces;
    if (GeoChunk* chunk = Chunk("GetOuterFaces"))
        ForEachChunkFace(*chunk, [&](GeoBlock&, GeoFace& f) {
            if (!f.isInner) faces.push_back(&f);
        });
    return faces;
}

std::vector<GeoFace*> ChunkEditing::FindFacesAtWorldPosition(engine::Vector3 worldPosition) const {
    std::vector<GeoFace*> faces;
    if (GeoChunk* chunk = Chunk("FindFacesAtWorldPosition"))
        ForEachChunkFace(*chunk, [&](GeoBlock&, GeoFace& f) {
            // Where two blocks touch, their facing sides share a centre, so one position can
            // return two faces.
            if (chunk->GetWorldPositionOfFace(f) == worldPosition) faces.push_back(&f);
        });
    return faces;
}

std::vector<GeoFace*> ChunkEditing::FindFacesAtLocalPosition(engine::Vector3 localPosition) const {
    std::vector<GeoFace*> faces;
    if (GeoChunk* chunk = Chunk("FindFacesAtLocalPosition"))
        ForEachChunkFace(*chunk, [&](GeoBlock&, GeoFace& f) {
            if (chunk->GetLocalPositionOfFace(f) == localPosition) faces.push_back(&f);
        });
    return faces;
}

GeoFace* ChunkEditing::FindFaceAtPoint(engine::Vector3 worldPosition) const {
    const std::vector<GeoFace*> faces = FindFacesAtWorldPosition(worldPosition);
    return faces.empty() ? nullptr : faces.front();
}

GeoFace* ChunkEditing::FindFaceWithNormalInBlock(const GeoBlock& searchBlock,
                                                 engine::Vector3 matchFaceNormal) {
    GeoFace* found = nullptr;
    ForEachFace(searchBlock, [&](GeoFace& f) {
        if (!found && engine::Vector3::Dot(f.normal, matchFaceNormal) > kSameNormalDot) found = &f;
    });
    return found;
}

engine::Vector3 ChunkEditing::GetCentreBlocksPosition() const {
    GeoChunk* chunk = Chunk("GetCentreBlocksPosition");
    if (!chunk) return engine::Vector3::zero;
    const engine::Transform& t = *chunk->transform();
    engine::Vector3 sum = engine::Vector3::zero;
    int count = 0;
    for (const engine::Ref<GeoBlock>& ref : chunk->blocks)
        if (const GeoBlock* block = ref.Get()) {
            sum += t.position() + t.rotation() * block->localPosition;
            ++count;
        }
    // Two blocks at x = 0 and x = 2 in an unrotated chunk at x = 10 sum to 22 and give 11. The
    // count covers live blocks only, and the test avoids dividing by zero.
    return count == 0 ? engine::Vector3::zero : sum * (1.0f / static_cast<float>(count));
}

engine::Bounds ChunkEditing::GetChunkBoundingBox() const {
    // Starting from the origin keeps the origin inside the box: block centres at x = 3 and x = 5
    // give a range of 0 to 5.
    engine::Bounds box(engine::Vector3::zero, engine::Vector3::zero);
    if (GeoChunk* chunk = Chunk("GetChunkBoundingBox"))
        for (const engine::Ref<GeoBlock>& ref : chunk->blocks)
            if (const GeoBlock* block = ref.Get()) box.Encapsulate(block->localPosition);
    return box;
}

bool ChunkEditing::RaycastFace(const GeoBlock& block, const GeoFace& face, const engine::Ray& ray,
                               engine::RaycastHit& hit) const {
    GeoChunk* chunk = Chunk("RaycastFace");
    if (!chunk) return false;
    const engine::Transform& t = *chunk->transform();
    const engine::Quaternion b = block.localRotation;
    const engine::Vector3 c = t.TransformPoint(block.localPosition + b * (face.normal * 0.5f));
    const engine::Vector3 n = t.TransformDirection(b * face.normal);
    const engine::Vector3 u = t.TransformDirection(b * face.up);
    const float facing = engine::Vector3::Dot(n, ray.direction);
    // Faces turned away from the ray are rejected, and so are parallel ones, for which the
    // division below would be by zero.
    if (facing >= 0.0f) return false;
    // Ray and plane intersection. For a top face centred at (0, 0.5, 0) and a ray from (0.4, 5, 0)
    // straight down, this is -4.5 / -1 = 4.5, and the hit lies 0.4 from the centre, inside the
    // half extent. From x = 0.6 it would miss.
    const float distance = engine::Vector3::Dot(c - ray.origin, n) / facing;
    // A face behind the origin is not in view of the ray and must not win the pick.
    if (distance < 0.0f) return false;
    const engine::Vector3 p = ray.origin + ray.direction * distance;
    const engine::Vector3 offset = p - c;
    if (engine::Mathf::Abs(engine::Vector3::Dot(u, offset)) > kFaceHalfExtent) return false;
    // The cross product gives the face's second in-plane axis, at right angles to up. An offset of
    // exactly 0.5 still hits, so a ray on a shared edge can hit both faces.
    if (engine::Mathf::Abs(engine::Vector3::Dot(engine::Vector3::Cross(n, u), offset)) > kFaceHalfExtent)
        return false;
    hit.point = p;
    hit.distance = distance;
    hit.normal = n;
    return true;
}

bool ChunkEditing::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, GeoBlock*& hitBlock,
                           GeoFace*& hitFace) const {
    // The outputs are cleared before the chunk is resolved, so they are also empty when the chunk
    // is gone.
    hit = engine::RaycastHit{};
    hitBlock = nullptr;
    hitFace = nullptr;
    GeoChunk* chunk = Chunk("Raycast");
    if (!chunk) return false;
    ForEachChunkFace(*chunk, [&](GeoBlock& block, GeoFace& face) {
        if (face.isInner) return;
        engine::RaycastHit candidate;
        if (!RaycastFace(block, face, ray, candidate)) return;
        // hit.distance means something only once a face has been found, hence the test on hitFace
        // first. At equal distance the earlier face stays.
        if (hitFace && candidate.distance >= hit.distance) return;
        hit = candidate;
        hitBlock = &block;
        hitFace = &face;
    });
    return hitFace != nullptr;
}
