/*
 * Keeps the navigation graph's faces and edges from registration to tear-down. Init finds the
 * camera rig and scene objects, fills the pools and builds the grid; RegisterNavFace then adds a
 * face with its edges. In a frame, LateUpdate refreshes what depends on the camera, and
 * FinalUpdate relinks and afterwards prunes edges that found no partner. A face that unregisters
 * moves its edges to _lingeringEdges, where their links hold until the next relinking or until
 * ForgetNavFace cuts them. A face is thus registered (_service set), lingering (_linksKeptBy set)
 * or neither, and the methods here keep those two fields in step with the lists.
 */
#include "game/world/nav/nav_service.h"

// Set-up, registration, refresh, pruning and tear-down. The linking itself is nav_service_linking.cpp.

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/doortem.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/foundation/util/camera_util.h"
#include "game/foundation/util/list_extensions.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_service.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_indicator.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Nav";

// Editor drawing.
constexpr engine::Color kFaceUpGizmoColour{0.9f, 0.9f, 0.1f, 1.0f};
constexpr float kFaceUpGizmoLength = 0.4f;
constexpr engine::Color kEdgeGizmoColour{0.5f, 0.5f, 0.5f, 0.9f};
constexpr engine::Color kClosedEdgeGizmoColour{1.0f, 0.0f, 0.0f, 0.8f};
constexpr engine::Color kOpenEdgeGizmoColour{0.0f, 0.0f, 1.0f, 0.8f};
constexpr float kEdgeGizmoCubeSize = 0.1f;
constexpr engine::Color kEdgeForwardGizmoColour{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float kEdgeForwardGizmoLength = 0.2f;
constexpr float kFullCircleDegrees = 360.0f;
constexpr engine::Color kOrientationChangeLinkGizmoColour{0.9f, 0.9f, 0.1f, 0.9f};
constexpr engine::Color kLinkGizmoColour{0.1f, 0.9f, 0.1f, 0.9f};
constexpr float kLinkGizmoRadius = 0.05f;

// Replaces the whole cache, so running Init again neither doubles entries nor keeps those of an
// earlier scene search.
template <class T>
void CacheSceneComponents(std::vector<engine::Ref<T>>& cache) {
    std::vector<T*> found;
    engine::FindObjectsOfType(found);
    cache.assign(found.begin(), found.end());
}

struct AngularTolerances {
    float orthogonal = 0.0f;
    float parallel = 0.0f;
};

// Turns the two output arguments into one return value, so the static tolerances below can be
// initialised from an expression.
AngularTolerances TolerancesFor(float angleDeg) {
    AngularTolerances tolerances;
    NavService::CalculateAngularTolerancesFromAngle(angleDeg, tolerances.orthogonal, tolerances.parallel);
    return tolerances;
}

}  // namespace

// Both tolerances are static, so they have usable values before any service exists. Each Init
// overwrites them from its own angleTolerance, for all users of the class.
float NavService::_angularToleranceOrthogonal = TolerancesFor(kDefaultAngleTolerance).orthogonal;
float NavService::_angularToleranceParallel = TolerancesFor(kDefaultAngleTolerance).parallel;
NavEdgeComparer NavService::_navEdgeComparer;

// Reserving sets room, not a limit: the face and edge lists can still grow past these capacities.
NavService::NavService() {
    _navFaces.reserve(kNavFaceCapacity);
    _navEdges.reserve(kNavEdgeCapacity);
    _offScreenNavEdges.reserve(kOffScreenEdgeCapacity);
    // Links never outnumber their pool, so this room is never outgrown.
    _navLinks.reserve(kNavLinkPoolSize);
}

// Covers a service that goes without OnDestroy. After OnDestroy the lists are already empty, so
// the loops in TearDown find nothing to do.
NavService::~NavService() {
    TearDown();
}

// A live instance is returned as it is. Otherwise one is looked for and, if it has not been set
// up, initialised before the caller sees it; the result is empty when none is found.
engine::Ref<NavService> NavService::Instance() {
    if (IsValid()) return LiveInstance();
    engine::Ref<NavService> found = LiveOrFoundInstance();
    if (NavService* service = found.Get(); service != nullptr && !service->_initialised)
        service->Init(static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height()));
    return found;
}

// Falls back to CameraUtil both when there is no camera service and when the service has no
// current camera. The result may still be null, which UpdateFaceCameraPositionAndEdgeVectors
// allows for.
engine::Camera* NavService::CurrentCamera() {
    if (CameraService::IsValid())
        if (engine::Camera* camera = CameraService::Instance()->GetCurrentCamera()) return camera;
    return CameraUtil::GetCamera();
}

// ---- Set-up and frame cycle ---------------------------------------------------------------------------

void NavService::Init(float, float) {
    // Set before the work starts, so a call to Instance or RegisterNavFace made during set-up does
    // not begin a second Init.
    _initialised = true;

    // Cleared first, so that a repeated Init in a scene without a rig does not keep the previous
    // rig's transform and camera.
    _cameraSpace = nullptr;
    mainCamera = nullptr;
    if (CameraController* rig = engine::FindObjectOfType<CameraController>()) {
        engine::Transform* space = rig->cameraMovementTarget.Get();
        if (space == nullptr) {
            D::Error(kCategory,
                     "CameraController has no cameraMovementTarget; navigation takes the rig's own",
                     "transform as camera space", rig);
            space = rig->transform();
        }
        _cameraSpace = space;
        mainCamera = rig->GetComponentInChildren<engine::Camera>();
    } else {
        // Camera space is then world space, so a scene without a rig still links as seen along +z.
        D::Error(kCategory,
                 "No Camera Controller Found! Probably need to add Varrow camera prefab to scene!");
    }

    CacheSceneComponents(_navBlocker);
    CacheSceneComponents(_allDoors);
    CacheSceneComponents(_allCharacters);
    CacheSceneComponents(_doortems);

    // Pools are filled only while empty. A repeated Init keeps them, because _navLinks and the
    // link lookup may still point at links inside.
    if (_navEdgeLinkPool.PoolSize() == 0) _navEdgeLinkPool.InitPool(kNavLinkPoolSize);
    if (_navConnectionResultsPool.PoolSize() == 0)
        _navConnectionResultsPool.InitPool(kNavConnectionResultsPoolSize);

    // Edges must drop their cell pointers before the grid is built anew, or they would keep
    // pointing at cells of the old one.
    ReleaseGridCells();
    camNavSpace.CreateZonesDictionary(this);
    CalculateAngularTolerancesFromAngle(angleTolerance, _angularToleranceOrthogonal,
                                        _angularToleranceParallel);
}

// The order matters: marking the faces dirty makes the refresh recompute their camera space
// positions, and the relinking then works on those. The marking also requests a prune, which waits
// for FinalUpdate. _firstConfigurationDone stays false here, so that FinalUpdate relinks once more
// before it prunes.
void NavService::Start() {
    DirtyAllNavFaces();
    UpdateFaceCameraPositionAndEdgeVectors();
    Reconfigure();
}

void NavService::LateUpdate() {
    if (continuousConfiguration) {
        // The flag is shared with the object's other components and never cleared here, so once set
        // every face refreshes every frame; that must not also prune every frame, or an edge that is
        // unlinked for one frame of a drag would be removed for good.
        if (transform()->hasChanged) MarkAllNavFacesDirty();
        UpdateFaceCameraPositionAndEdgeVectors();
    } else if (!_firstConfigurationDone) {
        // FinalUpdate will relink in this frame even without continuousConfiguration, so the
        // positions it compares are brought up to date first.
        UpdateFaceCameraPositionAndEdgeVectors();
    }
    // The overlay's lines are drawn with the frame, so they are recorded only for frames that draw.
    if (engine::Engine::renderEnabled()) RenderDebugGL();
}

void NavService::FinalUpdate() {
    if (continuousConfiguration || !_firstConfigurationDone) Reconfigure();
    _firstConfigurationDone = true;
    // Pruning comes after the relinking above, so an edge is judged by its newest links. The
    // request is cleared afterwards, which gives one prune for each request however many frames
    // pass.
    if (_shouldCullEdges) {
        CullNonContinuousEdges();
        _shouldCullEdges = false;
    }
}

void NavService::OnDestroy() {
    Service<NavService>::OnDestroy();
    TearDown();
}

void NavService::TearDown() {
    // Every edge the service ever touched lets go of the grid and the links, pruned ones included, so no
    // face that outlives the service keeps a pointer into it.
    for (NavFace* face : _navFaces) {
        if (NavFace::EdgeContainer* edges = face->edges()) {
            // ArrayLength is used instead of Length to reach edges that pruning has taken out of
            // the container; slots can be null, hence the test below.
            for (int i = 0; i < edges->ArrayLength(); ++i) {
                NavEdge* edge = (*edges)[i];
                if (edge == nullptr) continue;
                edge->Reset();
                edge->navService = nullptr;
            }
        }
        face->_service = nullptr;
    }
    // These edges belong to faces that have already left _navFaces, so the loop above did not meet
    // them. The faces are reached through the edges, so they must still be alive; ForgetNavFace
    // takes a face's edges off this list.
    for (NavEdge* edge : _lingeringEdges) {
        edge->Reset();
        edge->navFace->_linksKeptBy = nullptr;
    }
    _lingeringEdges.clear();
    _navFaces.clear();
    NavEdge::GraphChanged();
    _navEdges.clear();
    _offScreenNavEdges.clear();
    // The link list and the lookup hold pointers into the link pool, so both are emptied before
    // the pool is reset.
    _navLinks.clear();
    _navLinkQueryMap.Clear();
    _navEdgeLinkPool.ResetPool();
    _navConnectionResultsPool.ResetPool();
    _edgeCount = 0;
    camNavSpace.Destroy();
}

// ---- Registration and refresh -------------------------------------------------------------------------

void NavService::RegisterNavFace(NavFace* navFace) {
    if (navFace == nullptr) {
        D::Error(kCategory, "RegisterNavFace was given no face; nothing is registered", this);
        return;
    }
    NavService* current = navFace->_service.Get();
    // Registering twice is harmless: the second call returns here, before any edge could be listed
    // again.
    if (current == this) return;
    if (current != nullptr) {
        D::Error(kCategory, navFace->ToString(), "is registered with another NavService; it stays there",
                 this);
        return;
    }
    // A face may register before the service was set up, so the camera space, pools and grid are
    // made ready now.
    if (!_initialised)
        Init(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));

    // A lingering face returning to the same service just leaves the lingering list and keeps its
    // links. If another service still keeps its links, that one must cut them first, so that no
    // edge is part of two graphs.
    if (NavService* keeper = navFace->_linksKeptBy.Get(); keeper == this) {
        // Back before the relinking: its kept links are live links again.
        StopLingering(navFace);
        navFace->_linksKeptBy = nullptr;
    } else if (keeper != nullptr) {
        keeper->ForgetNavFace(navFace);
    }
    navFace->_service = this;
    _navFaces.push_back(navFace);
    NavEdge::GraphChanged();
    for (int i = 0; i < navFace->EdgeCount(); ++i) {
        NavEdge* edge = navFace->Edge(i);
        // Edges made before any service existed refresh through the one their face joins.
        if (!edge->navService) edge->navService = this;
        _navEdges.push_back(edge);
    }
    // _edgeCount mirrors the size of _navEdges and has to be set again after each change to that
    // list.
    _edgeCount = static_cast<std::int32_t>(_navEdges.size());
}

// Does nothing for a face this service does not hold, so a repeated call cannot list its edges as
// lingering twice.
void NavService::UnRegisterNavFace(NavFace* navFace) {
    if (navFace == nullptr || navFace->_service.Get() != this) return;
    ListExtensions::RemoveNonAlloc(_navFaces, navFace);
    // Out of the lists only: the links stay in the partners' lists and in navLinks, so paths through
    // the face hold until the next relinking lets go of them.
    for (int i = 0; i < navFace->EdgeCount(); ++i) {
        NavEdge* edge = navFace->Edge(i);
        // The flag lets one pass over _navEdges drop all of the face's edges: for 4 edges in a
        // list of 400, that is 400 flag tests instead of 4 separate searches.
        edge->_pendingRemoval = true;
        _lingeringEdges.push_back(edge);
    }
    std::erase_if(_navEdges, [](const NavEdge* edge) { return edge->_pendingRemoval; });
    // The edges live on and may register again. A flag left set would get them erased when some
    // other face unregisters.
    for (int i = 0; i < navFace->EdgeCount(); ++i) navFace->Edge(i)->_pendingRemoval = false;
    _edgeCount = static_cast<std::int32_t>(_navEdges.size());
    navFace->_service = nullptr;
    // With _service empty and this field set, the face counts as lingering, which is what
    // RegisterNavFace and ForgetNavFace test for.
    navFace->_linksKeptBy = this;
    NavEdge::GraphChanged();
}

// Cuts a face loose at once, without waiting for a relinking, as is needed before its edges'
// memory goes. A registered face is first unregistered, which makes it lingering, so both states
// take the same path from there; a face this service neither holds nor keeps links for is left
// alone.
void NavService::ForgetNavFace(NavFace* navFace) {
    if (navFace == nullptr) return;
    if (navFace->_service.Get() == this) UnRegisterNavFace(navFace);
    if (navFace->_linksKeptBy.Get() != this) return;
    StopLingering(navFace);
    for (int i = 0; i < navFace->EdgeCount(); ++i) DetachEdgeFromGraph(navFace->Edge(i));
    navFace->_linksKeptBy = nullptr;
}

// Takes the edges off the list and nothing more. Links and _linksKeptBy stay as they are, so the
// caller has to clear that field itself.
void NavService::StopLingering(NavFace* navFace) {
    std::erase_if(_lingeringEdges, [navFace](const NavEdge* edge) { return edge->navFace == navFace; });
}

// Resets the edges without searching their partners' lists, unlike DetachEdgeFromGraph. A face
// with several edges has its field cleared several times, which changes nothing.
void NavService::ReleaseLingeringEdges() {
    for (NavEdge* edge : _lingeringEdges) {
        edge->Reset();
        edge->navFace->_linksKeptBy = nullptr;
    }
    _lingeringEdges.clear();
}

// Leaves _navEdges alone: ForgetNavFace has already taken the edge out through UnRegisterNavFace,
// and CullNonContinuousEdges does so in one pass at its end.
void NavService::DetachEdgeFromGraph(NavEdge* edge) {
    RemoveAllLinks(edge);
    // Entries the lookup no longer answers for (a pair linked twice, then undone once) go as well:
    // nothing may list an edge that leaves the graph, its memory may go with it.
    for (NavEdge* partner : edge->connectedEdges)
        while (partner->RemovePartner(edge)) {
        }
    camNavSpace.DetachEdge(edge);
    ListExtensions::RemoveNonAlloc(_offScreenNavEdges, edge);
    // Reset comes last because the steps above still need the edge's own record of its partners
    // and its place in the grid.
    edge->Reset();
}

void NavService::MarkAllNavFacesDirty() {
    for (NavFace* face : _navFaces) face->dirty = true;
}

// Besides marking the faces, this asks the next FinalUpdate to prune, which can remove edges.
// MarkAllNavFacesDirty is the choice when a refresh alone is wanted.
void NavService::DirtyAllNavFaces() {
    MarkAllNavFacesDirty();
    _shouldCullEdges = true;
}

// During a refresh the matrix taken at its start serves all points, which saves asking the
// transform each time. Outside a refresh that matrix may be out of date, so the live transform is
// used. Without a camera space both ways return the point unchanged, the matrix then being the
// identity.
engine::Vector3 NavService::CameraSpacePoint(engine::Vector3 worldPoint) const {
    if (_refreshing) return _worldToCameraSpace.MultiplyPoint3x4(worldPoint);
    if (const engine::Transform* space = _cameraSpace.Get()) return space->InverseTransformPoint(worldPoint);
    return worldPoint;
}

// Directions come from the current camera, positions from the rig's camera space, and these may be
// different transforms. With no camera, the faces are refreshed as if seen along +z without
// rotation.
void NavService::UpdateFaceCameraPositionAndEdgeVectors() {
    const engine::Camera* camera = CurrentCamera();
    const engine::Vector3 forward =
        camera != nullptr ? camera->transform()->forward() : engine::Vector3::forward;
    const engine::Quaternion inverseCameraRotation =
        camera != nullptr ? engine::Quaternion::Inverse(camera->transform()->rotation())
                          : engine::Quaternion::identity;

    const engine::Transform* space = _cameraSpace.Get();
    _worldToCameraSpace = space != nullptr ? space->worldToLocalMatrix() : engine::Matrix4x4::identity;
    _refreshing = true;
    // The count is fixed and faces are read by index, so a face appended during the pass would not
    // upset the loop; it would wait for the next refresh.
    const std::size_t count = _navFaces.size();
    for (std::size_t i = 0; i < count; ++i) {
        NavFace* face = _navFaces[i];
        // Only dirty faces get a new camera space position, and they get it before
        // RefreshForCamera runs. That call is made for clean faces as well, since the camera may
        // have turned.
        if (face->dirty) face->cameraSpacePosition = CameraSpacePoint(face->worldPosition);
        face->RefreshForCamera(forward, inverseCameraRotation);
    }
    _refreshing = false;
}

// Removes edges without partners, but only from faces that opted in through cullUnusedEdges.
void NavService::CullNonContinuousEdges() {
    bool pruned = false;
    for (NavFace* face : _navFaces) {
        if (!face->cullUnusedEdges) continue;
        NavFace::EdgeContainer* edges = face->edges();
        if (edges == nullptr) continue;
        int i = 0;
        while (i < edges->Length()) {
            NavEdge* edge = (*edges)[i];
            // Edges outside the grid could not be compared at all, so their lack of links says nothing.
            if (edge->screenZone == nullptr || !edge->connectedEdges.empty()) {
                ++i;
                continue;
            }
            // An edge without partners can still sit in a grid cell or the off-screen list, so it
            // is detached before it leaves its face.
            DetachEdgeFromGraph(edge);
            edge->_pendingRemoval = true;
            // The index does not advance after a removal, because another edge may now sit at this
            // place and needs the same test.
            edges->RemoveAt(i);
            pruned = true;
        }
    }
    if (!pruned) return;
    // One compaction for the whole prune, keeping the depth order.
    std::erase_if(_navEdges, [](NavEdge* edge) {
        // The predicate runs once for each element, so it can clear the flag of an edge in the
        // same step that drops it.
        if (!edge->_pendingRemoval) return false;
        edge->_pendingRemoval = false;
        return true;
    });
    _edgeCount = static_cast<std::int32_t>(_navEdges.size());
}

// Lingering edges are no longer in _navEdges but can still point at a cell, so both lists are
// walked.
void NavService::ReleaseGridCells() {
    for (NavEdge* edge : _navEdges) edge->screenZone = nullptr;
    for (NavEdge* edge : _lingeringEdges) edge->screenZone = nullptr;
}

// While an edge has no cell, CullNonContinuousEdges passes over it, so rebuilding the grid does
// not by itself make edges count as unused.
void NavService::RecreateScreenZones() {
    ReleaseGridCells();
    camNavSpace.CreateZonesDictionary(this);
}

// ---- Registration -------------------------------------------------------------------------------------

void NavService::OnDrawGizmos() const {
    using engine::Vector3;
    const bool showOpenClosed = DebugSettings::NavShowOpenClosedEdges();
    const bool showTolerance = DebugSettings::NavShowConnectionTolerance();
    // The tolerance circle lies flat in camera space: its plane's normal is camera space's up.
    const engine::Transform* space = _cameraSpace.Get();
    const engine::Quaternion toleranceRotation =
        space != nullptr ? space->rotation() : engine::Quaternion::identity;
    for (const NavFace* face : _navFaces) {
        engine::GizmoRecorder::SetColor(kFaceUpGizmoColour);
        engine::GizmoRecorder::DrawLine(face->worldPosition,
                                        face->worldPosition + face->worldUp * kFaceUpGizmoLength);
        for (int i = 0; i < face->EdgeCount(); ++i) {
            const NavEdge* edge = face->Edge(i);
            const Vector3 position = edge->worldPosition;
            // With the open/closed switch off, all edges are grey; with it on, closed edges are
            // red and open ones blue.
            engine::GizmoRecorder::SetColor(!showOpenClosed      ? kEdgeGizmoColour
                                            : edge->isClosedEdge ? kClosedEdgeGizmoColour
                                                                 : kOpenEdgeGizmoColour);
            engine::GizmoRecorder::DrawCube(position, Vector3::one * kEdgeGizmoCubeSize);
            engine::GizmoRecorder::SetColor(kEdgeForwardGizmoColour);
            engine::GizmoRecorder::DrawLine(position,
                                            position + edge->worldForward * kEdgeForwardGizmoLength);
            // Each circle takes half the tolerance, so the circles of two edges touch when the
            // edges are exactly flatSpaceTolerance apart: for a tolerance of 0.5, each gets 0.25.
            if (showTolerance)
                GizmoExtensions::DrawExpandingCircleSegmentXZ(position, toleranceRotation, 0.0f,
                                                              kFullCircleDegrees, flatSpaceTolerance / 2.0f);
        }
    }
    // Links of a face that has unregistered since the last relinking are drawn too, as they remain
    // in _navLinks. Both ends are read here, so a link has to leave the list before either edge is
    // freed.
    for (const NavEdgeLink* link : _navLinks) {
        const bool turns = HasAny(link->navLinkType, NavEdgeLink::NavLinkType::OrientationChange);
        engine::GizmoRecorder::SetColor(turns ? kOrientationChangeLinkGizmoColour : kLinkGizmoColour);
        const Vector3 a = link->a->worldPosition;
        const Vector3 b = link->b->worldPosition;
        engine::GizmoRecorder::DrawSphere((a + b) / 2.0f, kLinkGizmoRadius);
        engine::GizmoRecorder::DrawLine(a, b);
    }
    camNavSpace.DrawScreenZoneGizmo();
}

// The strings are separate from the C++ names, so renaming a member here does not change the name
// that data uses. Methods with parameters also list the argument names.
void NavService::RegisterType(engine::TypeBuilder<NavService>& builder) {
    builder.Field("continuousConfiguration", &NavService::continuousConfiguration)
        .Field("navIndicator", &NavService::navIndicator)
        .Field("flatSpaceTolerance", &NavService::flatSpaceTolerance)
        .Field("worldSpaceTolerance", &NavService::worldSpaceTolerance)
        .Field("angleTolerance", &NavService::angleTolerance)
        .Method("EnableContinuousConfiguration", &NavService::EnableContinuousConfiguration)
        .Method("DisableContinuousConfiguration", &NavService::DisableContinuousConfiguration)
        .Method("DirtyAllNavFaces", &NavService::DirtyAllNavFaces)
        .Method("UpdateFaceCameraPositionAndEdgeVectors", &NavService::UpdateFaceCameraPositionAndEdgeVectors)
        .Method("CullNonContinuousEdges", &NavService::CullNonContinuousEdges)
        .Method("RecreateScreenZones", &NavService::RecreateScreenZones)
        .Method("Reconfigure", &NavService::Reconfigure)
        .Method("FinalUpdate", &NavService::FinalUpdate)
        .Method("DoNothing", &NavService::DoNothing, {"value"})
        // The queries data can name arguments for. Faces are not engine objects, so a face comes back as
        // none and the queries that take one are for code only.
        .Method("GetNavClosestToWorldPoint", &NavService::GetNavClosestToWorldPoint, {"point"})
        .Method("GetNavClosestToScreenPoint", &NavService::GetNavClosestToScreenPoint, {"screenPoint"})
        .Method("CanEnterDoortem", &NavService::CanEnterDoortem, {"character"});
}
