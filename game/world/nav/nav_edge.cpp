/*
 * Keeps an edge's world and camera-space data in line with its face, and its list of partners in
 * line with their links. A refresh derives everything from the face's pose, so the face must be
 * refreshed first. Partners and links sit in two parallel lists that change together, and each
 * change raises the shared graph version so that copies of the graph can tell they are stale.
 */
#include "game/world/nav/nav_edge.h"

#include "engine/core/transform.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

std::int32_t TakeNextId() {
    // The counter is static and unguarded, so edges must be made on one thread at a time. After
    // 2147483647 the next id is -2147483648.
    const std::int32_t id = NavEdge::ID_PROVIDER;
    // Wraps rather than overflowing after two billion edges.
    NavEdge::ID_PROVIDER = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    return id;
}

}  // namespace

NavEdge::NavEdge(NavFace* navFace_, engine::Vector3 localPosition_, engine::Quaternion localRotation_)
    : NavEdge(navFace_, localPosition_, localRotation_, NavService::Instance(), CameraUtil::GetCamera()) {}

NavEdge::NavEdge(NavFace* navFace_, engine::Vector3 localPosition_, engine::Quaternion localRotation_,
                 engine::Ref<NavService> service, engine::Ref<engine::Camera> camera)
    : id(TakeNextId()),
      navFace(navFace_),
      localPosition(localPosition_),
      localRotation(localRotation_),
      navService(service),
      _camera(camera) {
    // Both lists get the same room up front, so the first few partners cause no allocation.
    connectedEdges.reserve(kConnectedEdgeCapacity);
    _connectedLinks.reserve(kConnectedEdgeCapacity);
    if (navFace == nullptr)
        D::Error("Nav", "NavEdge", id, "was made without a face; it cannot be refreshed or linked");
}

void NavEdge::UpdateVectors() {
    const engine::Camera* cam = _camera.Get();
    UpdateVectors(cam != nullptr ? cam->transform()->forward() : engine::Vector3::forward);
}

void NavEdge::UpdateVectors(engine::Vector3 cameraForwards) {
    if (navFace == nullptr) return;
    const NavFace& face = *navFace;
    // The local position is turned by the face's rotation before the face's position is added; the
    // edge's own rotation affects only the directions below.
    worldPosition = face.worldPosition + face.worldRotation * localPosition;
    const engine::Quaternion r = face.worldRotation * localRotation;
    mid = r * engine::Vector3(0.0f, kRoot2Over2, kRoot2Over2);
    worldForward = r * engine::Vector3::forward;
    worldUp = r * engine::Vector3::up;
    const NavService* service = navService.Get();
    // Without a service the world position stands in for the camera-space one.
    cameraSpacePosition = service != nullptr ? service->CameraSpacePoint(worldPosition) : worldPosition;
    // Taken from the face, not from this edge's own position, so edges of one face refreshed
    // together share a depth and tie when sorted.
    faceCameraDepth = face.cameraSpacePosition.z;
    // Facing means pointing against the camera's forward. A dot product of -1 is head on and
    // passes; -0.05 is almost side on and does not.
    isCameraFacing = engine::Vector3::Dot(cameraForwards, worldForward) < kCameraFacingDot;
    isUpCameraFacing = engine::Vector3::Dot(cameraForwards, worldUp) < kCameraFacingDot;
}

void NavEdge::Reset() {
    // An edge without partners leaves the version alone, so resetting it does not make copies of
    // the graph stale.
    if (!connectedEdges.empty()) GraphChanged();
    connectedEdges.clear();
    _connectedLinks.clear();
    screenZone = nullptr;
    flatEdgeConnectedDownwards = false;
}

void NavEdge::AddPartner(NavEdge* partner, NavEdgeLink* link) {
    GraphChanged();
    connectedEdges.push_back(partner);
    _connectedLinks.push_back(link);
}

bool NavEdge::RemovePartner(const NavEdge* partner) {
    for (std::size_t i = 0; i < connectedEdges.size(); ++i) {
        if (connectedEdges[i] != partner) continue;
        GraphChanged();
        connectedEdges.erase(connectedEdges.begin() + static_cast<std::ptrdiff_t>(i));
        // The same index must go from both lists, or later partners would be read with the wrong
        // links.
        _connectedLinks.erase(_connectedLinks.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// Unlike RemovePartner this does not stop at the first match, so a partner listed twice gets the
// link in both entries. An unlisted partner changes nothing, not even the version.
void NavEdge::SetPartnerLink(const NavEdge* partner, NavEdgeLink* link) {
    for (std::size_t i = 0; i < connectedEdges.size(); ++i) {
        if (connectedEdges[i] != partner) continue;
        _connectedLinks[i] = link;
        GraphChanged();
    }
}

NavEdge* NavEdge::GetOppositeEdge() const {
    if (navFace == nullptr) return nullptr;
    NavEdge* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < navFace->EdgeCount(); ++i) {
        NavEdge* other = navFace->Edge(i);
        if (other == this) continue;
        const float distance = engine::Vector3::Distance(worldPosition, other->worldPosition);
        // Strictly farther only: the first of equally distant edges wins, and one at this very
        // position is not chosen.
        if (distance > bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

std::string NavEdge::ToString() const {
    return "NavEdge: id = " + std::to_string(id);
}
