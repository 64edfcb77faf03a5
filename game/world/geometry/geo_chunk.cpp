/*
 * Holds a chunk's blocks and answers questions about them: which faces are hidden between blocks,
 * which block or face has an id, and where a face stands in chunk or world space. Blocks come in
 * through AddBlock, UpdateInnerFaces then marks the covered faces, and the mesh build follows.
 * Lookups rely on the numbering set up by GeoBlock, where a face id contains its block's id. A
 * chunk that shares block objects with a duplicate gets its own copies through
 * CheckScriptableObjectInstances.
 */
#include "game/world/geometry/geo_chunk.h"

#include "engine/core/game_object.h"
#include "engine/core/new_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "tavik-common/core/Console/d.h"

using engine::Quaternion;
using engine::Vector3;

GeoChunk::GeoChunk() = default;
GeoChunk::~GeoChunk() = default;

void GeoChunk::Reset() {
    CheckRequiredComponents();
    // Starts the chunk with one block, so the passes below have something to work on.
    AddBlock();
    UpdateInnerFaces();
    UpdateMesh(false);
}

void GeoChunk::Awake() {
    if (!_buildMeshOnSetUp) return;
    // Cleared before the build, so the request is used up by one Awake.
    _buildMeshOnSetUp = false;
    CheckRequiredComponents();
    UpdateMesh(false);
}

void GeoChunk::OnDestroy() {
    // Outside play the objects are left alone; a duplicated chunk may still refer to the same
    // blocks until it has been given its own.
    if (!engine::Application::IsPlaying()) return;
    DestroyGeometryObjects();
    for (engine::Ref<GeoFaceNavPair>& pair : geoFaceNavPairs)
        if (GeoFaceNavPair* p = pair.Get()) engine::Object::DestroyImmediate(p);
    geoFaceNavPairs.clear();
}

void GeoChunk::DestroyGeometryObjects() {
    for (engine::Ref<GeoBlock>& ref : blocks) {
        GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        // The faces go first, since they are reached only through the block's slots.
        block->DestroyFaces();
        engine::Object::DestroyImmediate(block);
    }
    blocks.clear();
}

engine::MeshFilter* GeoChunk::meshFilter() const {
    return _meshFilter.Get();
}
engine::MeshRenderer* GeoChunk::meshRenderer() const {
    return _meshRenderer.Get();
}

void GeoChunk::CheckRequiredComponents() {
    // Only missing references are looked up, so an assigned component stays and repeated calls do
    // no harm to it.
    if (!_meshFilter) _meshFilter = GetComponent<engine::MeshFilter>();
    if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
}

GeoBlock* GeoChunk::AddBlock() {
    auto* block = engine::NewObject<GeoBlock>();
    // Counts up before use: from 0 the first block gets index 1, block id 10 and face ids 11 to
    // 16. Deleting a block does not lower the counter, which keeps old ids in the selection lists
    // from pointing at a newer block.
    ++_idCounter;
    block->InitWithID(_idCounter);
    blocks.emplace_back(block);
    return block;
}

void GeoChunk::UpdateChunk(bool generateUV2s) {
    UpdateInnerFaces();
    UpdateMesh(generateUV2s);
}

// ---- Inner faces ----------------------------------------------------------------------------------

void GeoChunk::UpdateInnerFaces() {
    for (const engine::Ref<GeoBlock>& ref : blocks) {
        const GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        for (const engine::Ref<GeoFace>& faceRef : block->faces) {
            GeoFace* face = faceRef.Get();
            if (face == nullptr) continue;
            // The neighbour has to sit exactly one cell out along the turned normal. The search is
            // linear and runs for each face, so the cost of the pass grows with the square of the
            // block count.
            const GeoBlock* neighbour = FindBlockAtLocalPosition(block->CellBeyond(*face));
            const GeoFace* opposite =
                neighbour != nullptr ? FindAdjoiningFaceInBlock(*block, *face, *neighbour) : nullptr;
            // Written for faces without a neighbour too, so a face uncovered by a deleted block
            // becomes an outer one again.
            face->isInner = opposite != nullptr && IsFaceOccludedByFace(*face, *opposite);
        }
    }
}

bool GeoChunk::IsFaceOccludedByFace(const GeoFace& face, const GeoFace& occludingFace) {
    // Hiding is not mutual. A plain face opposite a ladder mesh stays visible because the shapes
    // differ, while the ladder face can be hidden by the plain one if its mesh stays outside the
    // block.
    const bool sameShape = !occludingFace.mesh || occludingFace.mesh == face.mesh;
    return occludingFace.enabled && sameShape && IsFaceMeshOnlyExternal(face.mesh.Get());
}

bool GeoChunk::IsFaceMeshOnlyExternal(const engine::Mesh* mesh) {
    if (mesh == nullptr) return true;
    const engine::Bounds& bounds = mesh->bounds();
    // Tests whether the lowest point of the mesh is at or above its base plane. Centre y 0.1 with
    // extent 0.1 gives 0 and passes; centre 0 with the same extent gives -0.1, so the mesh reaches
    // into the block and is not treated as hidden.
    return bounds.center.y - bounds.extents.y >= 0.0f;
}

GeoBlock* GeoChunk::FindBlockAtLocalPosition(Vector3 localPosition) const {
    for (const engine::Ref<GeoBlock>& ref : blocks)
        if (GeoBlock* block = ref.Get(); block != nullptr && block->localPosition == localPosition)
            return block;
    return nullptr;
}

GeoFace* GeoChunk::FindAdjoiningFaceInBlock(const GeoBlock& matchFaceBlock, const GeoFace& matchFace,
                                            const GeoBlock& block) {
    const Vector3 matchNormal = matchFaceBlock.localRotation * matchFace.normal;
    for (const engine::Ref<GeoFace>& ref : block.faces) {
        GeoFace* face = ref.Get();
        // Both normals are compared in chunk space, so blocks with different rotations can still
        // adjoin. Opposite normals sum to zero; a neighbour turned so that no face points straight
        // back yields null.
        if (face != nullptr && block.localRotation * face->normal + matchNormal == Vector3::zero) return face;
    }
    return nullptr;
}

// ---- Lookups by id --------------------------------------------------------------------------------

GeoBlock* GeoChunk::GetBlockWithID(int blockID) const {
    for (const engine::Ref<GeoBlock>& ref : blocks)
        if (GeoBlock* block = ref.Get(); block != nullptr && block->blockId == blockID) return block;
    return nullptr;
}

GeoFace* GeoChunk::GetFaceWithID(int faceID) const {
    const GeoBlock* block = nullptr;
    return FindFace(faceID, block);
}

GeoFace* GeoChunk::FindFace(int faceID, const GeoBlock*& block) const {
    // Integer division strips the slot: with a stride of 10, face 33 gives block 30, and 33 % 10 -
    // 1 gives slot 2. A bare block id such as 30 gives slot -1, which FaceAt answers with null.
    // The block is handed out even when the face is not found.
    block = GetBlockWithID(faceID / kGeoBlockIdStride * kGeoBlockIdStride);
    return block != nullptr ? block->FaceAt(faceID % kGeoBlockIdStride - 1) : nullptr;
}

GeoBlock* GeoChunk::GetBlockForFace(const GeoFace& face) const {
    // Works from the id alone, so pass only faces of this chunk; a face of another chunk could
    // match a block here with the same number.
    return GetBlockWithID(face.faceId / kGeoBlockIdStride * kGeoBlockIdStride);
}

const GeoBlock* GeoChunk::BlockOfFaceOrReport(const GeoFace& face) const {
    const GeoBlock* block = GetBlockForFace(face);
    if (block == nullptr)
        D::Error("Geo",
                 "GeoChunk " + gameObject()->name + " has no block for face " + std::to_string(face.faceId) +
                     "; taken as standing at the chunk's origin",
                 this);
    return block;
}

// ---- Pose queries ---------------------------------------------------------------------------------

namespace {

/// A face without a block is taken as standing in one at the origin.
Quaternion BlockRotationOf(const GeoBlock* block) {
    return block != nullptr ? block->localRotation : Quaternion::identity;
}

}  // namespace

Vector3 GeoChunk::GetLocalPositionOfFace(const GeoFace& face) const {
    const GeoBlock* block = BlockOfFaceOrReport(face);
    // Without a block the centre is taken half a unit along the normal from the chunk's origin,
    // matching the identity rotation used by the rotation queries.
    return block != nullptr ? block->FaceCentre(face) : face.normal * kGeoHalfBlock;
}

Vector3 GeoChunk::GetWorldPositionOfFace(const GeoFace& face) const {
    return transform()->TransformPoint(GetLocalPositionOfFace(face));
}

Vector3 GeoChunk::GetWorldPositionOfBlock(const GeoBlock& block) const {
    return transform()->TransformPoint(block.localPosition);
}

Quaternion GeoChunk::GetLocalRotationOfFace(const GeoFace& face) const {
    // Applied from right to left: up is turned onto the face normal, then come the face's own
    // rotation and the block's. Changing the order changes the result.
    return BlockRotationOf(BlockOfFaceOrReport(face)) * face.rotation *
           Quaternion::FromToRotation(Vector3::up, face.normal);
}

Quaternion GeoChunk::GetWorldRotationOfFace(const GeoFace& face) const {
    return transform()->rotation() * GetLocalRotationOfFace(face);
}

Vector3 GeoChunk::GetFaceWorldDirection(const GeoFace& face, Vector3 d) const {
    // Takes d in block space and leaves out the turn from up to the normal, which is why
    // GetFaceWorldNormal can pass the stored normal directly.
    return transform()->rotation() * BlockRotationOf(BlockOfFaceOrReport(face)) * face.rotation * d;
}

Vector3 GeoChunk::GetFaceWorldNormal(const GeoFace& face) const {
    return GetFaceWorldDirection(face, face.normal);
}

// ---- Duplicated chunks ----------------------------------------------------------------------------

void GeoChunk::CheckScriptableObjectInstances() {
    for (const engine::Ref<GeoBlock>& ref : blocks) {
        GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        block->name = "GeoBlock";
        for (const engine::Ref<GeoFace>& face : block->faces)
            if (GeoFace* f = face.Get()) f->name = "GeoFace";
    }
    if (blocks.empty()) return;
    std::vector<GeoChunk*> chunks;
    engine::SceneManager::ForEachLoadedScene([&chunks](engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) root->GetComponentsInChildren(chunks, true);
    });
    for (const GeoChunk* other : chunks) {
        if (other == this || other->blocks.empty()) continue;
        // Comparing the first blocks is enough to detect a shared list, and a first block that is
        // gone does not count. After the copy this chunk's first block is a new object, so the
        // remaining chunks no longer match it and the copying is not repeated.
        if (blocks.front().Get() != nullptr && other->blocks.front() == blocks.front())
            ReinstantiateScriptableObjects();
    }
}

void GeoChunk::ReinstantiateScriptableObjects() {
    // The originals are not destroyed, because the other chunk still uses them. Copies keep their
    // block ids, so the stored block selection still fits. Entries that are gone stay in place.
    for (engine::Ref<GeoBlock>& ref : blocks)
        if (const GeoBlock* block = ref.Get()) ref = block->CloneWithFaces();
    for (engine::Ref<GeoFaceNavPair>& ref : geoFaceNavPairs)
        if (const GeoFaceNavPair* pair = ref.Get()) ref = pair->Clone();
}

// ---- Registration ---------------------------------------------------------------------------------

void GeoChunk::RegisterType(engine::TypeBuilder<GeoChunk>& builder) {
    using engine::Overload;
    // The strings are separate from the member names: "blocks" is bound to _storedBlocks, not to
    // the blocks list that the methods above walk. Renaming a member therefore leaves the
    // registered name as it is. UpdateChunk is registered once per overload, so Overload has to
    // select the signature.
    builder.Field("defaultFaceTexture", &GeoChunk::defaultFaceTexture)
        .Field("blocks", &GeoChunk::_storedBlocks)
        .Field("offScreenNav", &GeoChunk::offScreenNav)
        .Field("cullBackFaces", &GeoChunk::cullBackFaces)
        .Field("_meshFilter", &GeoChunk::_meshFilter)
        .Field("_meshRenderer", &GeoChunk::_meshRenderer)
        .Field("_idCounter", &GeoChunk::_idCounter)
        .Field("_selectedBlocks", &GeoChunk::_selectedBlocks)
        .Field("_selectedFaces", &GeoChunk::_selectedFaces)
        .Method("CheckRequiredComponents", &GeoChunk::CheckRequiredComponents)
        .Method("AddBlock", &GeoChunk::AddBlock)
        .Method("UpdateChunk", Overload<>(&GeoChunk::UpdateChunk))
        .Method("UpdateChunk", Overload<bool>(&GeoChunk::UpdateChunk), {"generateUV2s"})
        .Method("GenerateUV2s", &GeoChunk::GenerateUV2s)
        .Method("UpdateInnerFaces", &GeoChunk::UpdateInnerFaces)
        .Method("UpdateMesh", &GeoChunk::UpdateMesh, {"updateUV2s"})
        .Method("GetBlockWithID", &GeoChunk::GetBlockWithID, {"blockID"})
        .Method("GetFaceWithID", &GeoChunk::GetFaceWithID, {"faceID"})
        .Method("FindBlockAtLocalPosition", &GeoChunk::FindBlockAtLocalPosition, {"localPosition"})
        .Method("CheckScriptableObjectInstances", &GeoChunk::CheckScriptableObjectInstances)
        .Method("ReinstantiateScriptableObjects", &GeoChunk::ReinstantiateScriptableObjects)
        .Method("GenerateNavFaces", &GeoChunk::GenerateNavFaces)
        .Method("RegisterNav", &GeoChunk::RegisterNav)
        .Method("UnRegisterNav", &GeoChunk::UnRegisterNav)
        .Method("UpdateNav", &GeoChunk::UpdateNav)
        .Method("UpdateNavPositionAndOrientation", &GeoChunk::UpdateNavPositionAndOrientation);
}
