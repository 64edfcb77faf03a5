#include "game/world/nav/a_star_pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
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

/// Vector3::Distance, the same operations in the same order, where the search can inline it.
float StraightLine(engine::Vector3 a, engine::Vector3 b) {
    return std::sqrt((a - b).sqrMagnitude());
}

/// Entries at or above the largest float (and NaN) are unranked: never chosen while a ranked one is open.
float RankOf(float priority) {
    return priority < kUnreachedPriority ? priority : kUnranked;
}

/// The next number of a stamp kept per face; when it wraps, every stamp is forgotten for real.
template <class Stamp>
Stamp NextStamp(Stamp& counter, std::vector<Stamp>& stamps) {
    if (++counter == 0) {
        stamps.assign(stamps.size(), 0);
        counter = 1;
    }
    return counter;
}

}  // namespace

// ---- OpenTable --------------------------------------------------------------------------------------

namespace {

/// Heap keys: the rank's bits made to order as the floats do (negative zero taken as zero, so equal
/// ranks tie), above the slot, so one integer comparison orders by rank and then by slot.
std::uint64_t KeyOf(float priority, std::int32_t slot) {
    const float rank = RankOf(priority) + 0.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &rank, sizeof bits);
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return static_cast<std::uint64_t>(bits) << 32 | static_cast<std::uint32_t>(slot);
}

std::int32_t SlotOfKey(std::uint64_t key) {
    return static_cast<std::int32_t>(key & 0xffffffffu);
}

/// The key of every unranked entry's rank, slot bits aside.
const std::uint64_t kUnrankedKey = KeyOf(kUnranked, 0);

/// Children per heap node: a shallower heap than a binary one, whose children share a cache line.
constexpr std::size_t kHeapArity = 4;

}  // namespace

AStarPathfinder::OpenTable::OpenTable(int capacity) {
    _slots.reserve(static_cast<std::size_t>(capacity));
    _freeSlots.reserve(static_cast<std::size_t>(capacity));
    _heap.reserve(static_cast<std::size_t>(capacity));
}

void AStarPathfinder::OpenTable::Clear() {
    _slots.clear();
    _freeSlots.clear();
    _heap.clear();
    _count = 0;
}

void AStarPathfinder::OpenTable::SiftUp(std::size_t at) {
    const std::uint64_t moving = _heap[at];
    while (at > 0) {
        const std::size_t parent = (at - 1) / kHeapArity;
        if (!(moving < _heap[parent])) break;
        _heap[at] = _heap[parent];
        at = parent;
    }
    _heap[at] = moving;
}

void AStarPathfinder::OpenTable::SiftDown(std::size_t at) {
    const std::size_t size = _heap.size();
    const std::uint64_t moving = _heap[at];
    for (;;) {
        const std::size_t firstChild = at * kHeapArity + 1;
        if (firstChild >= size) break;
        const std::size_t lastChild = std::min(firstChild + kHeapArity, size);
        std::size_t least = firstChild;
        for (std::size_t child = firstChild + 1; child < lastChild; ++child)
            if (_heap[child] < _heap[least]) least = child;
        if (!(_heap[least] < moving)) break;
        _heap[at] = _heap[least];
        at = least;
    }
    _heap[at] = moving;
}

void AStarPathfinder::OpenTable::Add(NavFace* face, float priority, std::int32_t number) {
    std::int32_t slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[static_cast<std::size_t>(slot)] = {face, number};
    } else {
        slot = static_cast<std::int32_t>(_slots.size());
        _slots.push_back({face, number});
    }
    _heap.push_back(KeyOf(priority, slot));
    SiftUp(_heap.size() - 1);
    ++_count;
}

void AStarPathfinder::OpenTable::RemoveAt(std::size_t at) {
    const std::int32_t slot = SlotOfKey(_heap[at]);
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

void AStarPathfinder::OpenTable::Remove(const NavFace* face) {
    // The search removes what Lowest just chose, which is the heap's top unless only unranked entries
    // are left; anything else is found by walking the heap.
    for (std::size_t at = 0; at < _heap.size(); ++at) {
        if (_slots[static_cast<std::size_t>(SlotOfKey(_heap[at]))].face != face) continue;
        RemoveAt(at);
        return;
    }
}

std::int32_t AStarPathfinder::OpenTable::LowestSlot(NavFace* fallback) const {
    if (_heap.empty()) return -1;
    if (_heap.front() < kUnrankedKey) return SlotOfKey(_heap.front());
    // Only unranked entries are left: normally the start's own. Should a face without a finite priority
    // be left once the start is gone, the first in slot order is taken instead, so the search still ends.
    std::int32_t firstOpen = -1;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const NavFace* face = _slots[i].face;
        if (face == nullptr) continue;
        if (face == fallback) return static_cast<std::int32_t>(i);
        if (firstOpen < 0) firstOpen = static_cast<std::int32_t>(i);
    }
    return firstOpen;
}

NavFace* AStarPathfinder::OpenTable::Lowest(NavFace* fallback) const {
    const std::int32_t slot = LowestSlot(fallback);
    return slot >= 0 ? _slots[static_cast<std::size_t>(slot)].face : nullptr;
}

std::int32_t AStarPathfinder::OpenTable::LowestNumber(NavFace* fallback) const {
    const std::int32_t slot = LowestSlot(fallback);
    return slot >= 0 ? _slots[static_cast<std::size_t>(slot)].number : -1;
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

template class AStarPathfinder::FaceMap<std::int32_t>;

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
    _numbers = FaceMap<std::int32_t>(kPathStepTableCapacity);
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

// ---- The graph's shape ------------------------------------------------------------------------------

void AStarPathfinder::EnsureGraph(const NavService& service) {
    if (_graphService == &service && _graphVersion == NavEdge::GraphVersion()) return;
    _graphService = &service;
    _graphVersion = NavEdge::GraphVersion();
    _numbers.Clear();
    _faces.clear();
    _firstEdge.clear();
    _edges.clear();
    _edgeFace.clear();
    _firstPartner.clear();
    _partners.clear();
    _discoveredIn.clear();
    _reachPassOf.clear();
    // The registered faces in order, then whatever their links reach (faces unregistered since the last
    // relinking keep their links until it).
    for (NavFace* face : service.navFaces()) Append(face);
    ReadShapeFrom(0);
}

std::int32_t AStarPathfinder::Append(NavFace* face) {
    const auto number = static_cast<std::int32_t>(_faces.size());
    _faces.push_back(face);
    _numbers.Set(face, number);
    return number;
}

void AStarPathfinder::ReadShapeFrom(std::size_t first) {
    // The closing entries of the tables are rewritten as faces are added.
    if (!_firstEdge.empty()) _firstEdge.pop_back();
    if (!_firstPartner.empty()) _firstPartner.pop_back();
    for (std::size_t f = first; f < _faces.size(); ++f) {
        _firstEdge.push_back(static_cast<std::int32_t>(_edges.size()));
        const NavFace* face = _faces[f];
        for (int i = 0; i < face->EdgeCount(); ++i) {
            NavEdge* edge = face->Edge(i);
            _edges.push_back(edge);
            _edgeFace.push_back(static_cast<std::int32_t>(f));
            _firstPartner.push_back(static_cast<std::int32_t>(_partners.size()));
            for (std::size_t k = 0; k < edge->connectedEdges.size(); ++k) {
                NavEdge* partner = edge->connectedEdges[k];
                const std::int32_t* known = _numbers.Find(partner->navFace);
                const std::int32_t number = known != nullptr ? *known : Append(partner->navFace);
                const NavEdgeLink* link = edge->ConnectedLink(k);
                _partners.push_back(
                    {number, link != nullptr ? static_cast<std::int32_t>(link->navLinkType) : -1, partner});
            }
        }
    }
    _firstEdge.push_back(static_cast<std::int32_t>(_edges.size()));
    _firstPartner.push_back(static_cast<std::int32_t>(_partners.size()));
    _discoveredIn.resize(_faces.size(), 0);
    _cost.resize(_faces.size());
    _stepEdge.resize(_faces.size());
    _stepPartner.resize(_faces.size());
    _reachBits.resize(_faces.size());
    _reachPassOf.resize(_faces.size(), 0);
}

std::int32_t AStarPathfinder::NumberOf(NavFace* face) {
    if (const std::int32_t* known = _numbers.Find(face)) return *known;
    const std::size_t first = _faces.size();
    const std::int32_t number = Append(face);
    ReadShapeFrom(first);
    return number;
}

// ---- The search -------------------------------------------------------------------------------------

void AStarPathfinder::PathFromTo(NavFace* start, NavFace* destination, std::int32_t permissions,
                                 std::int32_t navBlockerType) {
    // A search asked for before the start step still gets its tables rather than failing.
    EnsureTables();
    if (!_navServiceReference) _navServiceReference = NavService::Instance();

    lastPath.clear();
    pathToDestination = true;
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
    EnsureGraph(*service);
    GatherBlockers(*service, permissions, navBlockerType);
    const std::int32_t from = NumberOf(start);
    const std::int32_t to = NumberOf(destination);
    const std::uint32_t search = NextStamp(_search, _discoveredIn);

    _priorities.Add(start, kUnreachedPriority, from);
    _discoveredIn[static_cast<std::size_t>(from)] = search;
    _cost[static_cast<std::size_t>(from)] = 0.0f;
    const engine::Vector3 goal = destination->worldPosition;

    while (!_priorities.Empty()) {
        const std::int32_t current = _priorities.LowestNumber(start);
        NavFace* currentFace = _faces[static_cast<std::size_t>(current)];
        if (current == to) break;
        _priorities.Remove(currentFace);
        // A disabled face can be reached but never left: no link of it is eligible.
        if (!currentFace->enable) continue;
        const float nextCost = _cost[static_cast<std::size_t>(current)] + 1.0f;

        const std::int32_t edgesBegin = _firstEdge[static_cast<std::size_t>(current)];
        const std::int32_t edgesEnd = _firstEdge[static_cast<std::size_t>(current) + 1];
        for (std::int32_t e = edgesBegin; e < edgesEnd; ++e) {
            std::int32_t candidate = -1;
            float candidateDepth = 0.0f;
            const std::int32_t partnersEnd = _firstPartner[static_cast<std::size_t>(e) + 1];
            for (std::int32_t p = _firstPartner[static_cast<std::size_t>(e)]; p < partnersEnd; ++p) {
                const Partner& partner = _partners[static_cast<std::size_t>(p)];
                if (partner.linkType < 0 || (partner.linkType & ~permissions) != 0) continue;
                if (_discoveredIn[static_cast<std::size_t>(partner.face)] == search) continue;
                const NavFace* next = _faces[static_cast<std::size_t>(partner.face)];
                if (!_applicableBlockers.empty() && IsVetoedByBlocker(currentFace, next)) continue;
                // The first eligible partner, unless a later one lies strictly nearer the camera.
                const float depth = next->cameraSpacePosition.z;
                if (candidate < 0 || depth < candidateDepth) {
                    candidate = p;
                    candidateDepth = depth;
                }
            }
            if (candidate < 0) continue;
            const std::int32_t next = _partners[static_cast<std::size_t>(candidate)].face;
            NavFace* nextFace = _faces[static_cast<std::size_t>(next)];
            const auto n = static_cast<std::size_t>(next);
            _discoveredIn[n] = search;
            _cost[n] = nextCost;
            _stepEdge[n] = e;
            _stepPartner[n] = candidate;
            _priorities.Add(nextFace, nextCost + StraightLine(nextFace->worldPosition, goal), next);
            // Its partners' faces are read when it is expanded, some expansions from now: asked for now,
            // they are at hand by then.
            for (std::int32_t q = _firstPartner[static_cast<std::size_t>(_firstEdge[n])];
                 q < _firstPartner[static_cast<std::size_t>(_firstEdge[n + 1])]; ++q)
                __builtin_prefetch(
                    _faces[static_cast<std::size_t>(_partners[static_cast<std::size_t>(q)].face)]);
        }
    }

    for (std::int32_t face = to; face != from;) {
        const auto f = static_cast<std::size_t>(face);
        if (_discoveredIn[f] != search) {
            lastPath.clear();
            pathToDestination = false;
            break;
        }
        const auto entered = static_cast<std::size_t>(_stepEdge[f]);
        lastPath.push_back({_edges[entered], _partners[static_cast<std::size_t>(_stepPartner[f])].edge});
        face = _edgeFace[entered];
    }
    ListExtensions::Reverse_NoHeapAlloc(lastPath);
}

// ---- Reach marks ------------------------------------------------------------------------------------

void AStarPathfinder::BeginReachPass() {
    NextStamp(_reachPass, _reachPassOf);
    _reachVersion = 0;
    _reachMarkedBits = 0;
}

bool AStarPathfinder::MarkPossiblyReachable(NavFace* start, std::int32_t permissions,
                                            std::int32_t navBlockerType, int bit) {
    EnsureTables();
    if (!_navServiceReference) _navServiceReference = NavService::Instance();
    const NavService* service = _navServiceReference.Get();
    if (start == nullptr || service == nullptr || bit < 0 || bit >= 64 || _reachPass == 0) return false;
    EnsureGraph(*service);
    if (_reachVersion != _graphVersion) {
        // Marks of another shape of the graph say nothing any more.
        NextStamp(_reachPass, _reachPassOf);
        _reachMarkedBits = 0;
        _reachVersion = _graphVersion;
    }
    GatherBlockers(*service, permissions, navBlockerType);
    const std::uint64_t mark = std::uint64_t{1} << bit;
    const auto visit = [this, mark](std::int32_t face) {
        const auto f = static_cast<std::size_t>(face);
        if (_reachPassOf[f] != _reachPass) {
            _reachPassOf[f] = _reachPass;
            _reachBits[f] = 0;
        }
        if ((_reachBits[f] & mark) != 0) return;
        _reachBits[f] |= mark;
        _reachQueue.push_back(face);
    };
    _reachQueue.clear();
    visit(NumberOf(start));
    // Every eligible link, as a search would see it, in any order: only the set matters.
    while (!_reachQueue.empty()) {
        const std::int32_t current = _reachQueue.back();
        _reachQueue.pop_back();
        const NavFace* currentFace = _faces[static_cast<std::size_t>(current)];
        if (!currentFace->enable) continue;
        const std::int32_t edgesEnd = _firstEdge[static_cast<std::size_t>(current) + 1];
        for (std::int32_t e = _firstEdge[static_cast<std::size_t>(current)]; e < edgesEnd; ++e) {
            const std::int32_t partnersEnd = _firstPartner[static_cast<std::size_t>(e) + 1];
            for (std::int32_t p = _firstPartner[static_cast<std::size_t>(e)]; p < partnersEnd; ++p) {
                const Partner& partner = _partners[static_cast<std::size_t>(p)];
                if (partner.linkType < 0 || (partner.linkType & ~permissions) != 0) continue;
                if (!_applicableBlockers.empty() &&
                    IsVetoedByBlocker(currentFace, _faces[static_cast<std::size_t>(partner.face)]))
                    continue;
                visit(partner.face);
            }
        }
    }
    _reachMarkedBits |= mark;
    return true;
}

bool AStarPathfinder::MayReach(const NavFace* face, int bit) const {
    if (bit < 0 || bit >= 64 || (_reachMarkedBits >> bit & 1u) == 0) return true;
    if (_reachVersion != NavEdge::GraphVersion() || _graphVersion != _reachVersion) return true;
    const std::int32_t* number = _numbers.Find(face);
    if (number == nullptr) return false;  // not even numbered: no link of the graph leads there
    const auto f = static_cast<std::size_t>(*number);
    return _reachPassOf[f] == _reachPass && (_reachBits[f] >> bit & 1u) != 0;
}

// ---- Drawing and registration -----------------------------------------------------------------------

void AStarPathfinder::OnDrawGizmos() const {
    if (lastPath.size() <= 1) return;
    engine::GizmoRecorder::SetColor(kPathGizmoColour);
    // Each line spans two hops: from the face a step leaves to the face the next step enters.
    for (std::size_t i = 0; i + 1 < lastPath.size(); ++i)
        engine::GizmoRecorder::DrawLine(lastPath[i].originEdge->navFace->worldPosition,
                                        lastPath[i + 1].destinationEdge->navFace->worldPosition);
}

void AStarPathfinder::RegisterType(engine::TypeBuilder<AStarPathfinder>& builder) {
    builder.Field("pathToDestination", &AStarPathfinder::pathToDestination);
}
