/*
 * Keeps one grid cell's edges and neighbours and merges them into a depth-ordered set. AddEdge
 * stores an edge and notes which adjacent cells it lies close to; once neighbours have been added,
 * CreateEdgeSetWithNeighbours merges the runs, so the cells involved must be filled before it is
 * called. Edge and neighbour arrays sit in a block borrowed from the CameraNavSpace, and the
 * merged sets of different cells share that grid's single arena. Later changes to edges or
 * neighbours do not reach a set already built.
 */
#include "game/world/nav/screen_zone.h"

#include "game/world/nav/camera_nav_space.h"
#include "game/world/nav/nav_edge.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Nav";

/// Upper bound of the nine runs an edge set merges: the cell's own edges and up to eight neighbours'.
constexpr int kMaxEdgeSetRuns = 1 + ScreenZone::MAX_NUM_NEIGHBOURS;

}  // namespace

// The range is kept as an offset and a count, not a pointer, because the shared arena may move its
// storage when another cell appends its set.
std::span<NavEdge* const> ScreenZone::edgeSetWithNeighbours() const {
    if (_space == nullptr || _edgeSetCount == 0) return {};
    return {_space->_edgeSetArena.data() + _edgeSetBegin, static_cast<std::size_t>(_edgeSetCount)};
}

// With 40 places in the block, index 39 is its last and index 40 reads entry 0 of the spill list.
// The index is not checked against the count.
NavEdge* ScreenZone::ContainedEdge(int index) const {
    return index < MAX_NUM_EDGES ? EdgeArray()[index]
                                 : _overflowEdges[static_cast<std::size_t>(index - MAX_NUM_EDGES)];
}

ScreenZone* ScreenZone::NeighbouringZone(int index) const {
    return NeighbourArray()[index];
}

// Needs a block to be held already; EnsureArrays obtains one.
NavEdge** ScreenZone::EdgeArray() const {
    return _space->_zoneBlocks[static_cast<std::size_t>(_block)].edges;
}

ScreenZone** ScreenZone::NeighbourArray() const {
    return _space->_zoneBlocks[static_cast<std::size_t>(_block)].neighbours;
}

bool ScreenZone::EnsureArrays() {
    if (_block >= 0) return true;
    if (_space == nullptr) {
        D::Error(kCategory, ToString(), "belongs to no grid, so it has no room for edges or neighbours");
        return false;
    }
    return _space->TakeBlock(this);
}

// The block stays with the cell and its old pointers remain, hidden by the zero counts. The
// overflow flag also survives, which keeps the warning to one per cell.
void ScreenZone::Reset() {
    _numContainedEdges = 0;
    if (!_overflowEdges.empty()) _overflowEdges.clear();
    _numNeighbouringZones = 0;
    _edgeSetBegin = 0;
    _edgeSetCount = 0;
    if (_block >= 0) {
        CameraNavSpace::ZoneBlock& block = _space->_zoneBlocks[static_cast<std::size_t>(_block)];
        block.wantedCount = 0;
        block.wantedMask = 0;
    }
}

// Upper and right sides are excluded, so a point on a shared side falls in one cell: with x 0 and
// width 2, x = 2 is outside.
bool ScreenZone::Contains(engine::Vector3 pointCS) const {
    return pointCS.x >= camSpaceRect.x && pointCS.x < camSpaceRect.x + camSpaceRect.width &&
           pointCS.y >= camSpaceRect.y && pointCS.y < camSpaceRect.y + camSpaceRect.height;
}

// The key is stored only for places in the block; SortKeyAt reads a spilled edge's key from the
// edge itself. A spill place must already exist before it is set.
void ScreenZone::SetContainedEdge(int index, NavEdge* edge, std::int32_t sortKey) {
    if (index < MAX_NUM_EDGES) {
        CameraNavSpace::ZoneBlock& block = _space->_zoneBlocks[static_cast<std::size_t>(_block)];
        block.edges[index] = edge;
        block.sortKeys[index] = sortKey;
    } else {
        _overflowEdges[static_cast<std::size_t>(index - MAX_NUM_EDGES)] = edge;
    }
}

std::int32_t ScreenZone::SortKeyAt(int index) const {
    if (index < MAX_NUM_EDGES) return _space->_zoneBlocks[static_cast<std::size_t>(_block)].sortKeys[index];
    return _overflowEdges[static_cast<std::size_t>(index - MAX_NUM_EDGES)]->_sortIndex;
}

// Example with a 10 by 10 cell and tolerance 1: an edge at dx 0.5, dy 9.5 gives a = -1, b = 1, so
// the offsets (-1,0), (0,1), (-1,1) are noted as codes 1, 5 and 2.
void ScreenZone::NoteWantedNeighbours(const NavEdge* edge) {
    CameraNavSpace::ZoneBlock& block = _space->_zoneBlocks[static_cast<std::size_t>(_block)];
    const float t = _space->_tolerance;
    const float dx = edge->cameraSpacePosition.x - camSpaceRect.x;
    const float dy = edge->cameraSpacePosition.y - camSpaceRect.y;
    const int a = dx < t ? -1 : (camSpaceRect.width - dx < t ? 1 : 0);
    const int b = dy < t ? -1 : (camSpaceRect.height - dy < t ? 1 : 0);
    if (a == 0 && b == 0) return;
    // Side, then above or below, then the corner: the order in which SetNeighbourZones adds them.
    const int offsets[3][2] = {{a, 0}, {0, b}, {a, b}};
    for (const auto& offset : offsets) {
        const int code = (offset[0] + 1) * 3 + (offset[1] + 1);
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << code);
        // Code 4 is offset (0,0), the cell itself, which comes up when a or b is 0. The mask drops
        // repeats, so at most eight codes are ever noted.
        if (code == 4 || (block.wantedMask & bit) != 0) continue;
        block.wantedMask = static_cast<std::uint16_t>(block.wantedMask | bit);
        block.wanted[block.wantedCount++] = static_cast<std::int8_t>(code);
    }
}

// The mask does not record which edge asked for a neighbour, so a removal means starting again
// from the edges that remain.
void ScreenZone::RecomputeWantedNeighbours() {
    CameraNavSpace::ZoneBlock& block = _space->_zoneBlocks[static_cast<std::size_t>(_block)];
    block.wantedCount = 0;
    block.wantedMask = 0;
    for (int i = 0; i < _numContainedEdges; ++i) NoteWantedNeighbours(ContainedEdge(i));
}

// Edges should arrive in ascending sort index, which gives the merge a sorted run. Repeats are not
// filtered out: an edge added twice is held twice.
void ScreenZone::AddEdge(NavEdge* edge) {
    if (!EnsureArrays()) return;
    if (_numContainedEdges < MAX_NUM_EDGES) {
        SetContainedEdge(_numContainedEdges++, edge, edge->_sortIndex);
    } else {
        if (!_overflowReported) {
            // Once per cell: the spill list keeps its room, so later relinkings allocate nothing for it.
            _overflowReported = true;
            D::Warn(kCategory, ToString(), "holds more than", MAX_NUM_EDGES,
                    "edges; the extra ones are kept in a list of its own and still linked");
        }
        _overflowEdges.push_back(edge);
        ++_numContainedEdges;
    }
    NoteWantedNeighbours(edge);
}

void ScreenZone::RemoveContainedEdge(const NavEdge* edge) {
    for (int i = 0; i < _numContainedEdges; ++i) {
        if (ContainedEdge(i) != edge) continue;
        // Moves keys along with edges, also across the boundary: the edge at index 40 leaves the
        // spill list for place 39, and its current sort index becomes the stored key.
        for (int j = i + 1; j < _numContainedEdges; ++j)
            SetContainedEdge(j - 1, ContainedEdge(j), SortKeyAt(j));
        --_numContainedEdges;
        // The count is already lowered here: going from 41 to 40 empties the spill list, while
        // going from 40 to 39 leaves it alone.
        if (_numContainedEdges >= MAX_NUM_EDGES) _overflowEdges.pop_back();
        // The neighbours the departed edge asked for may no longer be wanted.
        RecomputeWantedNeighbours();
        return;
    }
}

// The zone must not be null, since the merge dereferences it, and a zone added twice would
// contribute its edges twice.
void ScreenZone::AddNeighbouringZone(ScreenZone* zone) {
    if (_numNeighbouringZones >= MAX_NUM_NEIGHBOURS) {
        D::Error(kCategory, ToString(), "already has", MAX_NUM_NEIGHBOURS,
                 "neighbours; another is not added");
        return;
    }
    if (!EnsureArrays()) return;
    NeighbourArray()[_numNeighbouringZones++] = zone;
}

int ScreenZone::GetNeigbourIndex(const ScreenZone* zone) const {
    for (int i = 0; i < _numNeighbouringZones; ++i)
        if (NeighbourArray()[i] == zone) return i;
    return -1;
}

void ScreenZone::RemoveNeighbour(int index) {
    if (index < 0 || index >= _numNeighbouringZones) {
        D::Error(kCategory, ToString(), "has no neighbour at index", index, "to remove");
        return;
    }
    ScreenZone** neighbours = NeighbourArray();
    for (int i = index + 1; i < _numNeighbouringZones; ++i) neighbours[i - 1] = neighbours[i];
    --_numNeighbouringZones;
}

// Appends a new range at the arena's end and leaves any earlier range of this cell where it was.
// Own keys 2, 7 and a neighbour's 3, 5 come out as 2, 3, 5, 7.
void ScreenZone::CreateEdgeSetWithNeighbours() {
    if (_space == nullptr) {
        D::Error(kCategory, ToString(), "belongs to no grid, so it has no edge set");
        return;
    }
    std::vector<NavEdge*>& arena = _space->_edgeSetArena;
    _edgeSetBegin = static_cast<std::int32_t>(arena.size());

    // Each cell holds its edges in the relinking's depth order, so the set is a merge of sorted runs.
    // Ordering by that shared order (rather than by comparing depths) keeps faces at equal depth in
    // the order the whole graph sees them, and the comparer's non-transitive ties out of it.
    const ScreenZone* runZones[kMaxEdgeSetRuns];
    int runNext[kMaxEdgeSetRuns];
    int runCount = 0;
    runZones[runCount] = this;
    runNext[runCount++] = 0;
    for (int n = 0; n < _numNeighbouringZones; ++n) {
        runZones[runCount] = NeighbouringZone(n);
        runNext[runCount++] = 0;
    }
    bool sorted = true;
    std::int32_t lastKey = 0;
    for (;;) {
        int best = -1;
        std::int32_t bestKey = 0;
        for (int r = 0; r < runCount; ++r) {
            if (runNext[r] >= runZones[r]->_numContainedEdges) continue;
            const std::int32_t key = runZones[r]->SortKeyAt(runNext[r]);
            // The strict comparison lets the earlier run win a tie, so the cell's own edges go
            // before a neighbour's with the same key.
            if (best < 0 || key < bestKey) {
                best = r;
                bestKey = key;
            }
        }
        if (best < 0) break;
        // A key below its predecessor reveals an unsorted run: own keys 9, 1 against a neighbour's
        // 5 yield 5, 9, 1. The size test skips the first edge, which has no predecessor.
        if (arena.size() > static_cast<std::size_t>(_edgeSetBegin) && bestKey < lastKey) sorted = false;
        lastKey = bestKey;
        arena.push_back(runZones[best]->ContainedEdge(runNext[best]++));
    }
    _edgeSetCount = static_cast<std::int32_t>(arena.size()) - _edgeSetBegin;
    if (sorted) return;

    // Cells refilled by hand (the totem moves its edges) may hold unsorted runs.
    NavEdge** set = arena.data() + _edgeSetBegin;
    // Insertion sort within this cell's range, using each edge's current sort index, not the
    // stored key. Equal indices keep their merged order.
    for (int i = 1; i < _edgeSetCount; ++i) {
        NavEdge* edge = set[i];
        int j = i;
        for (; j > 0 && edge->_sortIndex < set[j - 1]->_sortIndex; --j) set[j] = set[j - 1];
        set[j] = edge;
    }
}

// Closes the gap inside this cell's own range, so the offsets of other cells stay valid. Another
// cell's set holding the same edge needs its own call.
void ScreenZone::RemoveFromEdgeSet(const NavEdge* edge) {
    if (_space == nullptr || _edgeSetCount == 0) return;
    NavEdge** set = _space->_edgeSetArena.data() + _edgeSetBegin;
    for (int i = 0; i < _edgeSetCount; ++i) {
        if (set[i] != edge) continue;
        for (int j = i + 1; j < _edgeSetCount; ++j) set[j - 1] = set[j];
        --_edgeSetCount;
        return;
    }
}

std::string ScreenZone::ToString() const {
    return "ScreenZone: (" + std::to_string(coord.x) + "," + std::to_string(coord.y) + ")";
}
