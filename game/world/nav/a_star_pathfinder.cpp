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
constexpr std::int32_t kIgnoreBlockersBit = static_cast<std::int32_t>(NavEdgeLink::NavLinkType::Blocker);
constexpr engine::Color kPathGizmoColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

// ---- OpenTable --------------------------------------------------------------------------------------

AStarPathfinder::OpenTable::OpenTable(int capacity) {
    _slots.reserve(static_cast<std::size_t>(capacity));
    _freeSlots.reserve(static_cast<std::size_t>(capacity));
    _heap.reserve(static_cast<std::size_t>(capacity));
}

void AStarPathfinder::OpenTable::Clear() {
    _slots.clear();
    _freeSlots.clear();
    _heap.clear();
    _usedSlots = 0;
    _count = 0;
}

float AStarPathfinder::OpenTable::RankOf(int slot) const {
    const float priority = _slots[static_cast<std::size_t>(slot)].priority;
    // Entries at or above the largest float (and NaN) are unranked: never chosen while a ranked one is open.
    return priority < kUnreachedPriority ? priority : std::numeric_limits<float>::infinity();
}

bool AStarPathfinder::OpenTable::Before(int a, int b) const {
    const float rankA = RankOf(a);
    const float rankB = RankOf(b);
    return rankA < rankB || (!(rankB < rankA) && a < b);
}

void AStarPathfinder::OpenTable::SiftUp(std::size_t at) {
    while (at > 0) {
        const std::size_t parent = (at - 1) / 2;
        if (!Before(_heap[at], _heap[parent])) return;
        std::swap(_heap[at], _heap[parent]);
        at = parent;
    }
}

void AStarPathfinder::OpenTable::SiftDown(std::size_t at) {
    const std::size_t size = _heap.size();
    for (;;) {
        const std::size_t left = at * 2 + 1;
        if (left >= size) return;
        std::size_t first = left;
        if (left + 1 < size && Before(_heap[left + 1], _heap[left])) first = left + 1;
        if (!Before(_heap[first], _heap[at])) return;
        std::swap(_heap[at], _heap[first]);
        at = first;
    }
}

void AStarPathfinder::OpenTable::Add(NavFace* face, float priority) {
    int slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[static_cast<std::size_t>(slot)] = {face, priority};
    } else {
        slot = _usedSlots;
        _slots.push_back({face, priority});
        ++_usedSlots;
    }
    _heap.push_back(slot);
    SiftUp(_heap.size() - 1);
    ++_count;
}

void AStarPathfinder::OpenTable::Remove(const NavFace* face) {
    // The search removes what Lowest just chose, which is the heap's top unless only unranked entries
    // are left; anything else is found by walking the heap.
    std::size_t at = 0;
    while (at < _heap.size() && _slots[static_cast<std::size_t>(_heap[at])].face != face) ++at;
    if (at == _heap.size()) return;
    const int slot = _heap[at];
    _slots[static_cast<std::size_t>(slot)].face = nullptr;
    _freeSlots.push_back(slot);
    --_count;
    _heap[at] = _heap.back();
    _heap.pop_back();
    if (at < _heap.size()) {
        SiftDown(at);
        SiftUp(at);
    }
}

NavFace* AStarPathfinder::OpenTable::Lowest(NavFace* fallback) const {
    if (_heap.empty()) return nullptr;
    const int top = _heap.front();
    if (RankOf(top) < std::numeric_limits<float>::infinity())
        return _slots[static_cast<std::size_t>(top)].face;
    // Only unranked entries are left: normally the start's own. Should a face without a finite priority
    // be left once the start is gone, the first in slot order is taken instead, so the search still ends.
    NavFace* firstOpen = nullptr;
    for (int i = 0; i < _usedSlots; ++i) {
        NavFace* face = _slots[static_cast<std::size_t>(i)].face;
        if (face == nullptr) continue;
        if (face == fallback) return fallback;
        if (firstOpen == nullptr) firstOpen = face;
    }
    return firstOpen;
}

// ---- FaceMap ----------------------------------------------------------------------------------------

template <class V>
AStarPathfinder::FaceMap<V>::FaceMap(int capacity) {
    std::size_t size = 16;
    while (size < static_cast<std::size_t>(capacity) * 2) size *= 2;
    _entries.resize(size);
}

template <class V>
void AStarPathfinder::FaceMap<V>::Clear() {
    _count = 0;
    if (++_generation == 0) {
        // The stamp wrapped: forget every entry for real so no old stamp matches again.
        for (Entry& entry : _entries) entry.generation = 0;
        _generation = 1;
    }
}

template <class V>
std::size_t AStarPathfinder::FaceMap<V>::SlotOf(const NavFace* face) const {
    const std::size_t mask = _entries.size() - 1;
    // Faces are aligned, so their low address bits are zero: the slot comes from the product's high bits.
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(face)) * 0x9E3779B97F4A7C15ull;
    std::size_t slot = static_cast<std::size_t>(mixed >> 32) & mask;
    while (_entries[slot].generation == _generation && _entries[slot].face != face) slot = (slot + 1) & mask;
    return slot;
}

template <class V>
V* AStarPathfinder::FaceMap<V>::Find(const NavFace* face) {
    Entry& entry = _entries[SlotOf(face)];
    return entry.generation == _generation ? &entry.value : nullptr;
}

template <class V>
const V* AStarPathfinder::FaceMap<V>::Find(const NavFace* face) const {
    const Entry& entry = _entries[SlotOf(face)];
    return entry.generation == _generation ? &entry.value : nullptr;
}

template <class V>
void AStarPathfinder::FaceMap<V>::Set(const NavFace* face, const V& value) {
    Entry* entry = &_entries[SlotOf(face)];
    if (entry->generation != _generation) {
        // Keep the load at most one half so probes stay short; the grown room is kept for later searches.
        if ((static_cast<std::size_t>(_count) + 1) * 2 > _entries.size()) {
            Grow();
            entry = &_entries[SlotOf(face)];
        }
        ++_count;
    }
    *entry = {face, _generation, value};
}

template <class V>
void AStarPathfinder::FaceMap<V>::Grow() {
    std::vector<Entry> old = std::move(_entries);
    _entries.assign(old.size() * 2, Entry{});
    for (const Entry& entry : old)
        if (entry.generation == _generation) _entries[SlotOf(entry.face)] = entry;
}

template class AStarPathfinder::FaceMap<AStarPathfinder::PathStep>;
template class AStarPathfinder::FaceMap<float>;

// ---- AStarPathfinder --------------------------------------------------------------------------------

AStarPathfinder::AStarPathfinder() {
    lastPath.reserve(kPathCapacity);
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
    _stepToReachFace = FaceMap<PathStep>(kPathStepTableCapacity);
    _priorities = OpenTable(kPathOpenTableCapacity);
    _costSoFar = FaceMap<float>(kPathOpenTableCapacity);
    _tablesMade = true;
}

bool AStarPathfinder::IsVetoedByBlocker(const NavService& service, const NavFace* current,
                                        const NavFace* next, std::int32_t navBlockerType) const {
    for (const engine::Ref<NavBlocker>& blocker : service.navBlocker()) {
        const NavBlocker* live = blocker.Get();
        if (live == nullptr || (live->type & navBlockerType) <= 0) continue;
        if (live->IsBlockingConnection(current, next)) return true;
    }
    return false;
}

void AStarPathfinder::PathFromTo(NavFace* start, NavFace* destination, std::int32_t permissions,
                                 std::int32_t navBlockerType) {
    // A search asked for before the start step still gets its tables rather than failing.
    EnsureTables();
    if (!_navServiceReference) _navServiceReference = NavService::Instance();

    lastPath.clear();
    pathToDestination = true;
    _stepToReachFace.Clear();
    _priorities.Clear();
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

    _priorities.Add(start, kUnreachedPriority);
    _costSoFar.Clear();
    _costSoFar.Set(start, 0.0f);
    const bool blockersApply = (permissions & kIgnoreBlockersBit) == 0;

    while (!_priorities.Empty()) {
        NavFace* current = _priorities.Lowest(start);
        if (current == destination) break;
        _priorities.Remove(current);
        const float nextCost = *_costSoFar.Find(current) + 1.0f;

        for (int i = 0; i < current->EdgeCount(); ++i) {
            NavEdge* edgeA = current->Edge(i);
            NavEdge* candidate = nullptr;
            for (NavEdge* edgeB : edgeA->connectedEdges) {
                const NavEdgeLink* link = service->GetLink(edgeA, edgeB);
                if (link == nullptr) continue;
                NavFace* next = edgeB->navFace;
                if (blockersApply && IsVetoedByBlocker(*service, current, next, navBlockerType)) continue;
                if (!link->IsPermissionValid(permissions)) continue;
                if (!current->enable) continue;
                if (_costSoFar.Find(next) != nullptr) continue;
                if (candidate == nullptr ||
                    next->cameraSpacePosition.z < candidate->navFace->cameraSpacePosition.z)
                    candidate = edgeB;
            }
            if (candidate == nullptr) continue;
            NavFace* next = candidate->navFace;
            _costSoFar.Set(next, nextCost);
            _priorities.Add(
                next, nextCost + engine::Vector3::Distance(next->worldPosition, destination->worldPosition));
            _stepToReachFace.Set(next, PathStep{edgeA, candidate});
        }
    }

    for (const NavFace* face = destination; face != start;) {
        const PathStep* step = _stepToReachFace.Find(face);
        if (step == nullptr) {
            lastPath.clear();
            pathToDestination = false;
            break;
        }
        lastPath.push_back(*step);
        face = step->originEdge->navFace;
    }
    ListExtensions::Reverse_NoHeapAlloc(lastPath);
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
