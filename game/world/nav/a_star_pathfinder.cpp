#include "game/world/nav/a_star_pathfinder.h"

#include <cstdint>
#include <limits>

#include "engine/math/color.h"
#include "game/devtools/gizmo_recorder.h"
#include "game/foundation/util/list_extensions.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr float kUnreachedPriority = std::numeric_limits<float>::max();
constexpr float kUnranked = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIgnoreBlockersBit = static_cast<std::int32_t>(NavEdgeLink::NavLinkType::Blocker);
constexpr engine::Color kPathGizmoColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

/// Search and reach-pass numbers, shared by every finder, so the notes one leaves on a face never pass
/// for another's. 64 bits never wrap.
std::uint64_t g_searchNumber = 0;
std::uint64_t g_reachPass = 0;

/// Entries at or above the largest float (and NaN) are unranked: never chosen while a ranked one is open.
float RankOf(float priority) {
    return priority < kUnreachedPriority ? priority : kUnranked;
}

}  // namespace

// ---- OpenTable --------------------------------------------------------------------------------------

AStarPathfinder::OpenTable::OpenTable(int capacity) {
    _faces.reserve(static_cast<std::size_t>(capacity));
    _freeSlots.reserve(static_cast<std::size_t>(capacity));
    _heap.reserve(static_cast<std::size_t>(capacity));
}

void AStarPathfinder::OpenTable::Clear() {
    _faces.clear();
    _freeSlots.clear();
    _heap.clear();
    _count = 0;
}

void AStarPathfinder::OpenTable::SiftUp(std::size_t at) {
    const Entry moving = _heap[at];
    while (at > 0) {
        const std::size_t parent = (at - 1) / 2;
        if (!Before(moving, _heap[parent])) break;
        _heap[at] = _heap[parent];
        at = parent;
    }
    _heap[at] = moving;
}

void AStarPathfinder::OpenTable::SiftDown(std::size_t at) {
    const std::size_t size = _heap.size();
    const Entry moving = _heap[at];
    for (;;) {
        const std::size_t left = at * 2 + 1;
        if (left >= size) break;
        std::size_t first = left;
        if (left + 1 < size && Before(_heap[left + 1], _heap[left])) first = left + 1;
        if (!Before(_heap[first], moving)) break;
        _heap[at] = _heap[first];
        at = first;
    }
    _heap[at] = moving;
}

void AStarPathfinder::OpenTable::Add(NavFace* face, float priority) {
    std::int32_t slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _faces[static_cast<std::size_t>(slot)] = face;
    } else {
        slot = static_cast<std::int32_t>(_faces.size());
        _faces.push_back(face);
    }
    _heap.push_back({RankOf(priority), slot});
    SiftUp(_heap.size() - 1);
    ++_count;
}

void AStarPathfinder::OpenTable::RemoveAt(std::size_t at) {
    const std::int32_t slot = _heap[at].slot;
    _faces[static_cast<std::size_t>(slot)] = nullptr;
    _freeSlots.push_back(slot);
    --_count;
    _heap[at] = _heap.back();
    _heap.pop_back();
    if (at < _heap.size()) {
        SiftDown(at);
        SiftUp(at);
    }
}

void AStarPathfinder::OpenTable::Remove(const NavFace* face) {
    // The search removes what Lowest just chose, which is the heap's top unless only unranked entries
    // are left; anything else is found by walking the heap.
    for (std::size_t at = 0; at < _heap.size(); ++at) {
        if (_faces[static_cast<std::size_t>(_heap[at].slot)] != face) continue;
        RemoveAt(at);
        return;
    }
}

NavFace* AStarPathfinder::OpenTable::Lowest(NavFace* fallback) const {
    if (_heap.empty()) return nullptr;
    if (_heap.front().rank < kUnranked) return _faces[static_cast<std::size_t>(_heap.front().slot)];
    // Only unranked entries are left: normally the start's own. Should a face without a finite priority
    // be left once the start is gone, the first in slot order is taken instead, so the search still ends.
    NavFace* firstOpen = nullptr;
    for (NavFace* face : _faces) {
        if (face == nullptr) continue;
        if (face == fallback) return fallback;
        if (firstOpen == nullptr) firstOpen = face;
    }
    return firstOpen;
}

// ---- AStarPathfinder --------------------------------------------------------------------------------

AStarPathfinder::AStarPathfinder() {
    lastPath.reserve(kPathCapacity);
    _applicableBlockers.reserve(kPathBlockerCapacity);
}

AStarPathfinder::~AStarPathfinder() = default;

void AStarPathfinder::Awake() {
    _instance = this;
}

void AStarPathfinder::Start() {
    EnsureTables();
}

void AStarPathfinder::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void AStarPathfinder::EnsureTables() {
    if (_tablesMade) return;
    _priorities = OpenTable(kPathOpenTableCapacity);
    _reachQueue.reserve(kPathOpenTableCapacity);
    _tablesMade = true;
}

void AStarPathfinder::GatherBlockers(const NavService& service, std::int32_t permissions,
                                     std::int32_t navBlockerType) {
    _applicableBlockers.clear();
    if ((permissions & kIgnoreBlockersBit) != 0) return;
    for (const engine::Ref<NavBlocker>& blocker : service.navBlocker()) {
        const NavBlocker* live = blocker.Get();
        if (live != nullptr && (live->type & navBlockerType) > 0) _applicableBlockers.push_back(live);
    }
}

bool AStarPathfinder::IsVetoedByBlocker(const NavFace* current, const NavFace* next) const {
    for (const NavBlocker* blocker : _applicableBlockers)
        if (blocker->IsBlockingConnection(current, next)) return true;
    return false;
}

void AStarPathfinder::PathFromTo(NavFace* start, NavFace* destination, std::int32_t permissions,
                                 std::int32_t navBlockerType) {
    // A search asked for before the start step still gets its tables rather than failing.
    EnsureTables();
    if (!_navServiceReference) _navServiceReference = NavService::Instance();

    lastPath.clear();
    pathToDestination = true;
    _priorities.Clear();
    const std::uint64_t search = ++g_searchNumber;
    if (start == nullptr || destination == nullptr) {
        D::Error("Navigation", "A path was asked for without a start or a destination face");
        pathToDestination = false;
        return;
    }
    if (start == destination || !destination->enable) return;

    const NavService* service = _navServiceReference.Get();
    if (service == nullptr) {
        D::Error("Navigation", "No navigation service in the scene: no path can be found");
        pathToDestination = false;
        return;
    }
    GatherBlockers(*service, permissions, navBlockerType);

    _priorities.Add(start, kUnreachedPriority);
    start->_searchNumber = search;
    start->_searchCost = 0.0f;
    start->_searchOriginEdge = nullptr;
    start->_searchEntryEdge = nullptr;
    const engine::Vector3 goal = destination->worldPosition;

    while (!_priorities.Empty()) {
        NavFace* current = _priorities.Lowest(start);
        if (current == destination) break;
        _priorities.Remove(current);
        // A disabled face can be reached but never left: no link of it is eligible.
        if (!current->enable) continue;
        const float nextCost = current->_searchCost + 1.0f;

        const int edgeCount = current->EdgeCount();
        for (int i = 0; i < edgeCount; ++i) {
            NavEdge* edgeA = current->Edge(i);
            const std::size_t partners = edgeA->connectedEdges.size();
            NavEdge* candidate = nullptr;
            for (std::size_t k = 0; k < partners; ++k) {
                const NavEdgeLink* link = edgeA->ConnectedLink(k);
                if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
                NavEdge* edgeB = edgeA->connectedEdges[k];
                NavFace* next = edgeB->navFace;
                if (next->_searchNumber == search) continue;
                if (IsVetoedByBlocker(current, next)) continue;
                if (candidate == nullptr ||
                    next->cameraSpacePosition.z < candidate->navFace->cameraSpacePosition.z)
                    candidate = edgeB;
            }
            if (candidate == nullptr) continue;
            NavFace* next = candidate->navFace;
            next->_searchNumber = search;
            next->_searchCost = nextCost;
            next->_searchOriginEdge = edgeA;
            next->_searchEntryEdge = candidate;
            _priorities.Add(next, nextCost + engine::Vector3::Distance(next->worldPosition, goal));
        }
    }

    for (const NavFace* face = destination; face != start;) {
        if (face->_searchNumber != search || face->_searchOriginEdge == nullptr) {
            lastPath.clear();
            pathToDestination = false;
            break;
        }
        lastPath.push_back({face->_searchOriginEdge, face->_searchEntryEdge});
        face = face->_searchOriginEdge->navFace;
    }
    ListExtensions::Reverse_NoHeapAlloc(lastPath);
}

void AStarPathfinder::BeginReachPass() {
    ++g_reachPass;
}

bool AStarPathfinder::IsMarkedReachable(const NavFace* face, int bit) {
    return face != nullptr && face->_reachPass == g_reachPass && (face->_reachBits >> bit & 1u) != 0;
}

bool AStarPathfinder::MarkPossiblyReachable(NavFace* start, std::int32_t permissions,
                                            std::int32_t navBlockerType, int bit) {
    EnsureTables();
    if (!_navServiceReference) _navServiceReference = NavService::Instance();
    const NavService* service = _navServiceReference.Get();
    if (start == nullptr || service == nullptr || bit < 0 || bit >= 64) return false;
    GatherBlockers(*service, permissions, navBlockerType);
    const std::uint64_t mark = std::uint64_t{1} << bit;
    const auto visit = [this, mark](NavFace* face) {
        if (face->_reachPass != g_reachPass) {
            face->_reachPass = g_reachPass;
            face->_reachBits = 0;
        }
        if ((face->_reachBits & mark) != 0) return;
        face->_reachBits |= mark;
        _reachQueue.push_back(face);
    };
    _reachQueue.clear();
    visit(start);
    // Every eligible link, as a search would see it, in any order: only the set matters.
    while (!_reachQueue.empty()) {
        NavFace* current = _reachQueue.back();
        _reachQueue.pop_back();
        if (!current->enable) continue;
        for (int i = 0; i < current->EdgeCount(); ++i) {
            const NavEdge* edgeA = current->Edge(i);
            for (std::size_t k = 0; k < edgeA->connectedEdges.size(); ++k) {
                const NavEdgeLink* link = edgeA->ConnectedLink(k);
                if (link == nullptr || !link->IsPermissionValid(permissions)) continue;
                NavFace* next = edgeA->connectedEdges[k]->navFace;
                if (!IsVetoedByBlocker(current, next)) visit(next);
            }
        }
    }
    return true;
}

void AStarPathfinder::OnDrawGizmos() const {
    if (lastPath.size() <= 1) return;
    GizmoRecorder::SetColor(kPathGizmoColour);
    // Each line spans two hops: from the face a step leaves to the face the next step enters.
    for (std::size_t i = 0; i + 1 < lastPath.size(); ++i)
        GizmoRecorder::DrawLine(lastPath[i].originEdge->navFace->worldPosition,
                                lastPath[i + 1].destinationEdge->navFace->worldPosition);
}

void AStarPathfinder::RegisterType(engine::TypeBuilder<AStarPathfinder>& builder) {
    builder.Field("pathToDestination", &AStarPathfinder::pathToDestination);
}
