/*
 * Builds a face's edges from fixed layouts, keeps its world and screen vectors current, and guards
 * the lifetime of edges the graph points at. Setting up a face creates a container and installs it
 * through SetEdges, which takes the face out of the graph, frees the old edges and registers the
 * face again if it was registered. Every change to the edge set is announced through
 * NavEdge::GraphChanged. The later refresh is driven by the dirty flag for the edges but
 * recomputes the face's own vectors each time.
 */
#include "game/world/nav/nav_face.h"

#include <span>
#include <utility>

#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Nav";

// Both vectors are in the face's own frame; looksAlong becomes the edge's forward, with the local
// up kept as up.
struct EdgeLayout {
    engine::Vector3 localPosition;
    engine::Vector3 looksAlong;
};

/// The sides of each face type in index order; each edge looks out of the face across its side.
constexpr EdgeLayout kFlatLayout[] = {
    {{-0.5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    {{0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    {{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -1.0f}},
};
// The run climbs from the low edge at z +0.5 to the high edge at z -0.5.
constexpr EdgeLayout kStairsLayout[] = {
    {{0.0f, -0.5f, 0.5f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 0.5f, -0.5f}, {0.0f, 0.0f, -1.0f}},
};
// The top edge looks backward, off the ladder onto the upper level, and the bottom edge looks
// forward.
constexpr EdgeLayout kLadderLayout[] = {
    {{0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {{0.0f, -0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}},
};

}  // namespace

// ---- EdgeContainer ----------------------------------------------------------------------------------

NavFace::EdgeContainer::EdgeContainer(std::vector<std::unique_ptr<NavEdge>> edges)
    : _containedEdges(std::move(edges)), _containedCount(static_cast<std::int32_t>(_containedEdges.size())) {}

// Defined here because freeing the edges needs the full NavEdge type, which the header only
// declares.
NavFace::EdgeContainer::~EdgeContainer() = default;

NavEdge* NavFace::EdgeContainer::operator[](int index) const {
    if (index < 0 || index >= ArrayLength()) {
        D::Error(kCategory, "Edge index", index, "is outside the face's", ArrayLength(), "edges");
        return nullptr;
    }
    return _containedEdges[static_cast<std::size_t>(index)].get();
}

// The edge is taken by value, so a refused call destroys it. The count stays as it is: replacing a
// pruned entry leaves the new edge uncounted.
void NavFace::EdgeContainer::Set(int index, std::unique_ptr<NavEdge> edge) {
    if (index < 0 || index >= ArrayLength()) {
        D::Error(kCategory, "Edge index", index, "is outside the face's", ArrayLength(),
                 "edges; nothing is set");
        return;
    }
    if (_owner != nullptr && _owner->registeredService() != nullptr) {
        D::Error(kCategory, "An edge of a registered face cannot be replaced; unregister the face first");
        return;
    }
    // Links an unregistered face still keeps would outlive the edge replaced.
    if (_owner != nullptr) _owner->LeaveGraph();
    _containedEdges[static_cast<std::size_t>(index)] = std::move(edge);
    NavEdge::GraphChanged();
}

// RemoveAt(1) on four counted edges 0 1 2 3 leaves the array as 0 2 3 1 with a count of 3. The
// edge stays alive, so pointers to it remain valid, but positions from the index on now mean other
// edges.
void NavFace::EdgeContainer::RemoveAt(int index) {
    if (index < 0 || index >= _containedCount) {
        D::Error(kCategory, "RemoveAt", index, "is outside the face's", _containedCount, "counted edges");
        return;
    }
    std::unique_ptr<NavEdge> held = std::move(_containedEdges[static_cast<std::size_t>(index)]);
    for (int i = index; i < _containedCount - 1; ++i)
        _containedEdges[static_cast<std::size_t>(i)] =
            std::move(_containedEdges[static_cast<std::size_t>(i + 1)]);
    _containedEdges[static_cast<std::size_t>(_containedCount - 1)] = std::move(held);
    --_containedCount;
    NavEdge::GraphChanged();
}

// ---- NavFace ----------------------------------------------------------------------------------------

NavFace::NavFace() = default;

NavFace::NavFace(engine::Vector3 worldPosition_, engine::Quaternion worldRotation_, bool autoCreateFlatEdges,
                 bool offScreen_)
    : worldRotation(worldRotation_), offScreen(offScreen_) {
    // A base class member, so it cannot be set in the initialiser list.
    worldPosition = worldPosition_;
    if (autoCreateFlatEdges) SetupAsFlat();
    dirty = true;
    enable = true;
}

// The graph must let go in the body, while the edges still exist; the members that own them are
// destroyed only afterwards.
NavFace::~NavFace() {
    LeaveGraph();
    // Whatever copied the graph's shape may hold this face or its edges.
    NavEdge::GraphChanged();
}

// The registered service is asked first; the one keeping leftover links matters only for a face
// that is not registered.
void NavFace::LeaveGraph() {
    if (NavService* service = _service.Get())
        service->ForgetNavFace(this);
    else if (NavService* keeper = _linksKeptBy.Get())
        keeper->ForgetNavFace(this);
    _linksKeptBy = nullptr;
}

void NavFace::SetEdges(std::unique_ptr<EdgeContainer> edges) {
    // Read before the face leaves the graph, so it can be registered with the same service at the
    // end.
    NavService* service = _service.Get();
    // The old edges are freed below: the graph lets go of them first.
    LeaveGraph();
    _edges = std::move(edges);
    NavEdge::GraphChanged();
    // The back pointer lets the container's Set see whether the face is registered and take it out
    // of the graph.
    if (_edges != nullptr) _edges->_owner = this;
    if (service != nullptr) service->RegisterNavFace(this);
}

// A type outside the three cases leaves the layout empty, and the face ends up with a container of
// no edges.
void NavFace::Setup(NavFaceType type) {
    std::span<const EdgeLayout> layout;
    switch (type) {
        case NavFaceType::Flat:
            layout = kFlatLayout;
            break;
        case NavFaceType::Stairs:
            layout = kStairsLayout;
            break;
        case NavFaceType::Ladder:
            layout = kLadderLayout;
            break;
    }
    // One lookup for all the face's edges rather than one per edge.
    const engine::Ref<NavService> service = NavService::Instance();
    const engine::Ref<engine::Camera> camera = CameraUtil::GetCamera();
    std::vector<std::unique_ptr<NavEdge>> edges;
    edges.reserve(layout.size());
    for (const EdgeLayout& side : layout)
        edges.push_back(std::make_unique<NavEdge>(
            this, side.localPosition, engine::Quaternion::LookRotation(side.looksAlong, engine::Vector3::up),
            service, camera));
    // Set before SetEdges, which may register the face again, so the service then meets it with
    // its new type.
    navFaceType = type;
    SetEdges(std::make_unique<EdgeContainer>(std::move(edges)));
    for (int i = 0; i < _edges->Length(); ++i)
        _edges->_containedEdges[static_cast<std::size_t>(i)]->UpdateVectors();
}

void NavFace::SetupAsFlat() {
    Setup(NavFaceType::Flat);
}
void NavFace::SetupAsStairs() {
    Setup(NavFaceType::Stairs);
}
void NavFace::SetupAsLadder() {
    Setup(NavFaceType::Ladder);
}

void NavFace::UpdatePositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) {
    worldPosition = position;
    worldRotation = rotation;
}

// Without a camera the identity stands in, and the screen vectors equal the world ones.
void NavFace::UpdatePositionAndRotation(engine::Vector3 camFwd) {
    const engine::Camera* camera = NavService::CurrentCamera();
    const engine::Quaternion inverse = camera != nullptr
                                           ? engine::Quaternion::Inverse(camera->transform()->rotation())
                                           : engine::Quaternion::identity;
    RefreshForCamera(camFwd, inverse);
}

void NavFace::RefreshForCamera(engine::Vector3 camFwd, engine::Quaternion inverseCameraRotation) {
    // Only the edges wait for the dirty flag. The vectors below are recomputed on each call,
    // because the screen ones also change when the camera turns and the face does not.
    if (dirty) {
        for (int i = 0; i < EdgeCount(); ++i) Edge(i)->UpdateVectors(camFwd);
    }
    worldUp = worldRotation * engine::Vector3::up;
    switch (navFaceType) {
        case NavFaceType::Flat:
            worldNormal = worldUp;
            break;
        case NavFaceType::Stairs:
            // Halfway between up and forward, so the normal of a stair run leans 45 degrees.
            worldNormal = engine::Vector3::Slerp(worldUp, worldRotation * engine::Vector3::forward, 0.5f);
            break;
        case NavFaceType::Ladder:
            worldNormal = worldRotation * engine::Vector3::forward;
            break;
    }
    screenUp = inverseCameraRotation * worldUp;
    screenNormal = inverseCameraRotation * worldNormal;
    dirty = false;
}

NavEdge* NavFace::GetEdgeClosestToDirection(engine::Vector3 dir) const {
    NavEdge* best = nullptr;
    // For a unit dir the scores lie between -1 and 1, so starting below -1 lets even an edge in
    // the exact opposite direction win over null.
    float score = -1.1f;
    for (int i = 0; i < EdgeCount(); ++i) {
        NavEdge* edge = Edge(i);
        // Normalising leaves only direction to count, so an edge further from the centre gains
        // nothing by its distance.
        const engine::Vector3 v = (edge->worldPosition - worldPosition).normalized();
        const float s = engine::Vector3::Dot(dir, v);
        if (s > score) {
            best = edge;
            score = s;
        }
    }
    return best;
}

// Checks the array's size, not the count, so a face whose edges were all pruned still shows the id
// in entry 0.
std::string NavFace::ToString() const {
    const NavEdge* first =
        _edges != nullptr && _edges->ArrayLength() > 0 ? _edges->_containedEdges[0].get() : nullptr;
    return "NavFace: edge[0].id = " + (first != nullptr ? std::to_string(first->id) : std::string("Null"));
}
