/*
 * Builds a block's six faces and ties them to it by number, so that a face id alone leads back to
 * its block and slot. InitWithID sets the block id and fills the slots through AddFace; the pose
 * helpers turn face normals into chunk space, and cloning and destruction treat the faces as part
 * of the block.
 */
#include "game/world/geometry/geo_block.h"

#include "engine/core/new_object.h"
#include "game/world/geometry/geo_face.h"

using engine::Vector3;

const std::array<GeoBlock::SlotAxes, kGeoFacesPerBlock> GeoBlock::kSlotAxes{{
    {Vector3::up, Vector3::forward},
    {Vector3::down, Vector3::back},
    {Vector3::left, Vector3::up},
    {Vector3::right, Vector3::up},
    {Vector3::forward, Vector3::up},
    {Vector3::back, Vector3::up},
}};

void GeoBlock::InitWithID(int idIndex) {
    // Must be set before the faces are made, because AddFace derives their ids from it.
    blockId = idIndex * kGeoBlockIdStride;
    if (!faces.empty()) return;
    faces.resize(kGeoFacesPerBlock);
    for (int slot = 0; slot < kGeoFacesPerBlock; ++slot)
        AddFace(slot, kSlotAxes[slot].normal, kSlotAxes[slot].up);
}

void GeoBlock::AddFace(int idx, Vector3 normal, Vector3 up) {
    if (idx < 0) return;
    if (static_cast<std::size_t>(idx) >= faces.size()) faces.resize(static_cast<std::size_t>(idx) + 1);
    auto* face = engine::NewObject<GeoFace>();
    face->normal = normal;
    face->up = up;
    // Index 3 gives block id 30 and its slot 2 face id 33. GeoChunk::FindFace reverses this, so
    // change both together.
    face->faceId = idx + blockId + 1;
    faces[static_cast<std::size_t>(idx)] = face;
}

GeoFace* GeoBlock::FaceAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= faces.size()) return nullptr;
    return faces[static_cast<std::size_t>(slot)].Get();
}

Vector3 GeoBlock::FaceCentre(const GeoFace& face) const {
    return localPosition + localRotation * (face.normal * kGeoHalfBlock);
}

Vector3 GeoBlock::CellBeyond(const GeoFace& face) const {
    return localPosition + localRotation * face.normal;
}

GeoBlock* GeoBlock::CloneWithFaces() const {
    auto* copy = engine::NewObject<GeoBlock>();
    copy->name = name;
    copy->blockId = blockId;
    copy->localPosition = localPosition;
    copy->localRotation = localRotation;
    copy->faces.reserve(faces.size());
    // Null entries are kept so the later faces stay in their slots.
    for (const engine::Ref<GeoFace>& face : faces) copy->faces.emplace_back(face ? face->Clone() : nullptr);
    return copy;
}

void GeoBlock::DestroyFaces() {
    for (engine::Ref<GeoFace>& face : faces)
        if (GeoFace* f = face.Get()) engine::Object::DestroyImmediate(f);
    faces.clear();
}
