/*
 * Brings a totem's faces and base edges in line with where the totem now stands, so that
 * navigation reads current positions. Start gathers the faces and LateUpdate refreshes them all,
 * while the probe faces can be refreshed separately within a frame. Zone changes are not part of
 * LateUpdate: a caller records the old zones, lets the edges move, then asks for the new ones,
 * with oldScreenZones linking the two calls.
 */
#include "game/characters/totem_nav_updater.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/screen_zone.h"

void TotemNavUpdater::Start() {
    std::vector<NavFaceHolder*> holders;
    gameObject()->GetComponentsInChildren(holders, true);
    // Assigning replaces the list, so running this step again leaves no duplicates.
    totemFaces.assign(holders.begin(), holders.end());
}

void TotemNavUpdater::LateUpdate() {
    UpdateTotemFaceTransforms();
}

void TotemNavUpdater::OnDestroy() {
    totemFaces.clear();
    totemProbeFaces.clear();
    oldScreenZones.fill(nullptr);
}

void TotemNavUpdater::Refresh(NavFaceHolder* holder) {
    if (holder == nullptr) return;
    NavFace* face = holder->navFace();
    if (face == nullptr) return;
    // The holder has to place the face first, because the camera-space point is computed from the
    // face's world position. Without a navigation service that point keeps its earlier value.
    holder->SetHolderFacePositionRotation();
    if (const NavService* service = NavService::Instance().Get())
        face->cameraSpacePosition = service->CameraSpacePoint(face->worldPosition);
    const engine::Camera* camera = CameraUtil::GetCamera();
    face->UpdatePositionAndRotation(camera != nullptr ? camera->transform()->forward()
                                                      : engine::Vector3::forward);
}

void TotemNavUpdater::UpdateTotemFaceTransforms() {
    for (const engine::Ref<NavFaceHolder>& holder : totemFaces) Refresh(holder.Get());
}

void TotemNavUpdater::UpdateTotemNavProbeFaces() {
    for (const engine::Ref<NavFaceHolder>& holder : totemProbeFaces) Refresh(holder.Get());
}

void TotemNavUpdater::SetOldZonesForEdges(const EdgeHolders& edges) {
    for (std::size_t i = 0; i < kEdgeCount; ++i) {
        // An edge that is missing records no zone, so a stale zone from an earlier call cannot
        // remain in its slot.
        const NavEdgeHolder* holder = edges[i].Get();
        const NavEdge* edge = holder != nullptr ? holder->navEdge() : nullptr;
        oldScreenZones[i] = edge != nullptr ? edge->screenZone : nullptr;
    }
}

void TotemNavUpdater::SetNewZonesForEdges(const EdgeHolders& edges) {
    NavService* service = NavService::Instance().Get();
    if (service == nullptr) return;
    CameraNavSpace& space = service->camNavSpace;
    for (std::size_t i = 0; i < kEdgeCount; ++i) {
        const NavEdgeHolder* holder = edges[i].Get();
        NavEdge* edge = holder != nullptr ? holder->navEdge() : nullptr;
        if (edge == nullptr) continue;
        ScreenZone* zone = space.GetZoneContainingPosition(engine::Vector2(edge->cameraSpacePosition));
        // Edges that stayed in their zone, or are still outside every zone, need no list changes.
        if (zone == oldScreenZones[i]) continue;
        // For a move from zone A to zone B, A drops the edge, B takes it, and both the edge and
        // its slot then name B. A repeated call finds B equal to B and skips it, so the edge is
        // not added twice.
        if (oldScreenZones[i] != nullptr) oldScreenZones[i]->RemoveContainedEdge(edge);
        if (zone != nullptr) zone->AddEdge(edge);
        edge->screenZone = zone;
        oldScreenZones[i] = zone;
        space.AddUsedScreenZone(zone);
    }
}

void TotemNavUpdater::RegisterType(engine::TypeBuilder<TotemNavUpdater>& builder) {
    // Only the probe faces are registered here; totemFaces is rebuilt by Start.
    builder.Field("totemProbeFaces", &TotemNavUpdater::totemProbeFaces);
}
