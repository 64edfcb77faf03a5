#pragma once
// ChunkEditing: the edit-time operations the editor's chunk tools run on one GeoChunk: a selection
// of blocks and faces by id (kept in the chunk's stored fields, so the scene keeps it), extrusion and
// retraction of selected faces, cloning, moving and deleting blocks, face switches and ray picking of a face.
// Nothing here runs while playing.
//
// Operations that change what the mesh shows end with the chunk's inner-face pass and mesh build
// ("rebuild"); the rest leave that to the caller. A chunk that is gone makes every operation a no-op
// with an error line.

#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"

class GeoBlock;
class GeoChunk;
class GeoFace;

namespace engine {
class Mesh;
}

class ChunkEditing {
  public:
    explicit ChunkEditing(GeoChunk* chunk) : _chunk(chunk) {}

    // ---- Selection (no rebuild) ----
    void ClearSelection();
    void AddBlockToSelection(const GeoBlock& block);
    void RemoveBlockFromSelection(const GeoBlock& block);
    void ToggleSelectionBlock(const GeoBlock& block);
    void SelectAllFacesInBlock(const GeoBlock& block);
    void DeselectAllFacesInBlock(const GeoBlock& block);
    void AddFaceToSelection(const GeoBlock& block, const GeoFace& face);
    /// Nothing (after an error line) when the chunk has no such face.
    void AddFaceToSelection(int faceId);
    void RemoveFaceFromSelection(const GeoFace& face);
    void ToggleSelectionFace(const GeoBlock& block, const GeoFace& face);
    void DeslectBlockWithNoSelectedFaces(const GeoBlock& block);
    /// The chunk's own stored lists (empty when the chunk is gone).
    const std::vector<int>& selectedBlocks() const;
    const std::vector<int>& selectedFaces() const;

    // ---- Face edits on every selected face ----
    void EnableSelectedFaces(bool enable);
    /// Inner faces are left without navigation.
    void AddNavToSelectedFaces();
    void RemoveNavFromSelectedFaces();
    void SetSelectedFacesDepthOffsetEnabled(bool enabled);
    void MoveSelectedFacesDepthOffset(float amount);
    void SetFaceAsQuad(GeoFace& face);
    void SetFaceAsLadder(GeoFace& face, engine::Mesh* ladderMesh);

    // ---- Blocks ----
    void MoveBlock(GeoBlock& block, engine::Vector3 localPositionDelta);
    /// A new block at old + offset with the old rotation and, slot by slot, the old faces' look and
    /// walkability; the rest of the new faces keep their defaults.
    GeoBlock* CloneBlock(const GeoBlock& oldBlock, engine::Vector3 offset);
    GeoBlock* CloneBlock(const GeoBlock& oldBlock) { return CloneBlock(oldBlock, engine::Vector3::zero); }
    /// The block one cell out through the face, or null when that cell is taken or the face has no block.
    GeoBlock* ExtrudeFace(const GeoFace& face);
    /// Removes the block from the chunk's list; the object itself stays.
    void DeleteBlock(const GeoBlock& block);
    void DeleteSelectedBlocks();
    void ClearBlocks();
    void ExtrudeSelectedFaces() { ExtrudeSelectedFacesWithNormal(engine::Vector3::zero, 1.0f, false); }
    /// A zero normal lets every selected outer face through; a negative sign retracts.
    void ExtrudeSelectedFacesWithNormal(engine::Vector3 normal, float extrudeSign, bool flipExtrudeSign);

    // ---- Queries ----
    std::vector<int> faceIds() const;
    std::vector<GeoFace*> GetOuterFaces() const;
    std::vector<GeoFace*> FindFacesAtWorldPosition(engine::Vector3 worldPosition) const;
    std::vector<GeoFace*> FindFacesAtLocalPosition(engine::Vector3 localPosition) const;
    GeoFace* FindFaceAtPoint(engine::Vector3 worldPosition) const;
    /// The first face (slot order) whose normal is within about 18 degrees of the direction.
    static GeoFace* FindFaceWithNormalInBlock(const GeoBlock& searchBlock, engine::Vector3 matchFaceNormal);
    /// Mean world position of the block centres (chunk scale not applied); zero without blocks.
    engine::Vector3 GetCentreBlocksPosition() const;
    /// Chunk-space box around the block centres, grown from the zero box at the origin.
    engine::Bounds GetChunkBoundingBox() const;
    /// The nearest outer face in front of the ray; the outputs are cleared on a miss.
    bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, GeoBlock*& hitBlock,
                 GeoFace*& hitFace) const;
    /// Only hits at or beyond the ray's origin count.
    bool RaycastFace(const GeoBlock& block, const GeoFace& face, const engine::Ray& ray,
                     engine::RaycastHit& hit) const;

  private:
    /// The live chunk, or null after an error line naming the operation.
    GeoChunk* Chunk(const char* operation) const;
    void Rebuild(GeoChunk& chunk);

    engine::Ref<GeoChunk> _chunk;
};
