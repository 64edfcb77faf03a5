// GeoChunk: the walkable faces of a chunk while playing.

#include "engine/core/new_object.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/mathf.h"
#include "game/world/geometry/geo_block.h"
#include "game/world/geometry/geo_chunk.h"
#include "game/world/geometry/geo_face_nav_pair.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

using engine::Quaternion;
using engine::Vector3;

void GeoChunk::OnEnable() {
    if (!engine::Application::IsPlaying()) return;
    GenerateNavFaces();
    RegisterNav();
    // The first per-frame step re-poses every walkable face from wherever the chunk now stands.
    transform()->hasChanged = true;
}

void GeoChunk::OnDisable() {
    if (!engine::Application::IsPlaying()) return;
    UnRegisterNav();
}

void GeoChunk::Update() {
    if (!engine::Application::IsPlaying()) return;
    UpdateNav();
}

namespace {

/// The frame a walkable face stands in before its type's own turn: a ladder keeps the face's extra
/// rotation F, flats and stairs stand in the block's frame alone. Every chunk re-poses in its first
/// frame, and all play has run on that pose, so generation takes the same one rather than a pose
/// that lasts until the first per-frame step.
Quaternion NavFrame(const engine::Transform& chunk, const GeoBlock& block, const GeoFace& face) {
    const Quaternion chunkBlock = chunk.rotation() * block.localRotation;
    return face.navType == GeoFace::NavType::Ladder ? chunkBlock * face.rotation : chunkBlock;
}

}  // namespace

void GeoChunk::NavPose(const GeoBlock& block, const GeoFace& face, Vector3& position,
                       Quaternion& rotation) const {
    const engine::Transform* t = transform();
    const Quaternion frame = NavFrame(*t, block, face);
    switch (face.navType) {
        case GeoFace::NavType::Stairs:
            position = t->TransformPoint(block.localPosition);
            rotation = frame;
            return;
        case GeoFace::NavType::Ladder:
            position = t->TransformPoint(block.FaceCentre(face));
            rotation = frame * Quaternion::LookRotation(face.normal, face.up);
            return;
        case GeoFace::NavType::Flat:
        default:
            position = t->TransformPoint(block.FaceCentre(face));
            rotation = frame * Quaternion::FromToRotation(Vector3::up, face.normal);
            return;
    }
}

std::shared_ptr<NavFace> GeoChunk::MakeNavFace(const GeoBlock& block, const GeoFace& face) const {
    auto navFace = std::make_shared<NavFace>();
    navFace->offScreen = offScreenNav;
    navFace->hasManualDepthOffset = face.hasManualDepthOffset;
    navFace->manualDepthOffset = face.manualDepthOffset;
    navFace->cullUnusedEdges = face.cullUnusedEdges;
    navFace->navAudioType = face.navAudioType;
    NavPose(block, face, navFace->worldPosition, navFace->worldRotation);
    switch (face.navType) {
        case GeoFace::NavType::Stairs:
            navFace->SetupAsStairs();
            break;
        case GeoFace::NavType::Ladder:
            navFace->SetupAsLadder();
            break;
        case GeoFace::NavType::Flat:
        default:
            navFace->SetupAsFlat();
            break;
    }

    // Sides that border another visible face of the same block are closed, so the linker treats
    // them apart from open ones. A neighbour's normal is turned by this face's frame, not by the
    // neighbour's own rotation: the side closed is the one that points at the neighbour as this face
    // stands.
    const Quaternion frame = NavFrame(*transform(), block, face);
    for (const engine::Ref<GeoFace>& otherRef : block.faces) {
        const GeoFace* other = otherRef.Get();
        if (other == nullptr || other == &face || other->isInner || !other->enabled) continue;
        const Vector3 d = frame * other->normal;
        for (int e = 0; e < navFace->EdgeCount(); ++e) {
            NavEdge* edge = navFace->Edge(e);
            if (edge != nullptr && engine::Mathf::Approximately(Vector3::Dot(d, edge->worldForward), 1.0f)) {
                edge->isClosedEdge = true;
                break;
            }
        }
    }
    return navFace;
}

void GeoChunk::GenerateNavFaces() {
    if (_hasCreatedGeoFaceNavPairs || !NavService::Instance()) return;
    _hasCreatedGeoFaceNavPairs = true;
    geoFaceNavPairs.clear();
    for (const engine::Ref<GeoBlock>& ref : blocks) {
        const GeoBlock* block = ref.Get();
        if (block == nullptr) continue;
        for (const engine::Ref<GeoFace>& faceRef : block->faces) {
            const GeoFace* face = faceRef.Get();
            // A disabled face still becomes walkable when marked so: the editor keeps the flags apart.
            if (face == nullptr || face->isInner || !face->hasNav) continue;
            auto* pair = engine::NewObject<GeoFaceNavPair>();
            pair->geoFaceId = face->faceId;
            pair->navFace = MakeNavFace(*block, *face);
            geoFaceNavPairs.emplace_back(pair);
        }
    }
}

void GeoChunk::RegisterNav() {
    NavService* service = NavService::Instance().Get();
    if (service == nullptr) return;
    for (const engine::Ref<GeoFaceNavPair>& pair : geoFaceNavPairs)
        if (pair && pair->navFace) service->RegisterNavFace(pair->navFace.get());
}

void GeoChunk::UnRegisterNav() {
    NavService* service = NavService::Instance().Get();
    if (service == nullptr) return;
    for (const engine::Ref<GeoFaceNavPair>& pair : geoFaceNavPairs)
        if (pair && pair->navFace) service->UnRegisterNavFace(pair->navFace.get());
}

void GeoChunk::UpdateNav() {
    engine::Transform* t = transform();
    if (!t->hasChanged || !NavService::Instance()) return;
    UpdateNavPositionAndOrientation();
    t->hasChanged = false;
}

void GeoChunk::UpdateNavPositionAndOrientation() {
    for (const engine::Ref<GeoFaceNavPair>& ref : geoFaceNavPairs) {
        const GeoFaceNavPair* pair = ref.Get();
        if (pair == nullptr || !pair->navFace) continue;
        const GeoBlock* block = nullptr;
        const GeoFace* face = FindFace(pair->geoFaceId, block);
        if (face == nullptr) continue;  // the geometry lost the face since generation
        NavPose(*block, *face, pair->navFace->worldPosition, pair->navFace->worldRotation);
        pair->navFace->dirty = true;
    }
}

NavFace* GeoChunk::GetNavFaceFromGeoFace(const GeoFace& geoFace) const {
    for (const engine::Ref<GeoFaceNavPair>& ref : geoFaceNavPairs)
        if (const GeoFaceNavPair* pair = ref.Get(); pair != nullptr && pair->geoFaceId == geoFace.faceId)
            return pair->navFace.get();
    return nullptr;
}

int GeoChunk::GetFaceIdForNavFace(const NavFace* face) const {
    if (face == nullptr) return -1;
    for (const engine::Ref<GeoFaceNavPair>& ref : geoFaceNavPairs)
        if (const GeoFaceNavPair* pair = ref.Get(); pair != nullptr && pair->navFace.get() == face)
            return pair->geoFaceId;
    return -1;
}
