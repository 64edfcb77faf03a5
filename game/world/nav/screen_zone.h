#pragma once
// ScreenZone: one square cell of the camera-space grid that the linker uses to compare only edges that
// lie close together on screen. At each relinking a cell receives the edges over it, finds the
// neighbouring cells its border edges could reach, and builds one depth-ordered set of its own and its
// neighbours' edges; each of its edges is then compared with that set only.
//
// A cell's 40 edge and 8 neighbour places live in a block the grid hands it on first use in a
// configuration, so the cells a relinking touches sit together in memory instead of across the whole
// grid. ScreenZoneCoord names a cell by column (x) and row (y).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "game/world/nav/nav_constants.h"

class CameraNavSpace;
class NavEdge;

struct ScreenZoneCoord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    /// x + y x 1000: the cell's key.
    std::int32_t hash = 0;

    constexpr ScreenZoneCoord() = default;
    constexpr ScreenZoneCoord(std::int32_t x_, std::int32_t y_) : x(x_), y(y_), hash(CalculateHash(x_, y_)) {}

    /// Wraps in 32 bits rather than overflowing on a very tall grid; keys alias from 1000 columns on.
    static constexpr std::int32_t CalculateHash(std::int32_t x, std::int32_t y) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) +
                                         static_cast<std::uint32_t>(y) *
                                             static_cast<std::uint32_t>(kScreenZoneKeyRowStride));
    }
    std::int32_t GetHashCode() const { return hash; }
    friend constexpr bool operator==(const ScreenZoneCoord& a, const ScreenZoneCoord& b) {
        return a.x == b.x && a.y == b.y;
    }
};

class ScreenZone {
  public:
    static constexpr int MAX_NUM_EDGES = kScreenZoneEdgeCapacity;
    static constexpr int MAX_NUM_NEIGHBOURS = kScreenZoneNeighbourCapacity;

    ScreenZone() = default;
    ScreenZone(const ScreenZone&) = delete;
    ScreenZone& operator=(const ScreenZone&) = delete;

    /// Lower left corner and size, in camera space.
    engine::Rect camSpaceRect;
    ScreenZoneCoord coord;
    /// Debug views only.
    engine::Color gizmoColor{0.0f, 0.0f, 0.0f, 0.5f};

    /// The edges in this cell, in the order they were added. Past MAX_NUM_EDGES they spill into a list
    /// of the cell's own, so a crowded cell still compares every edge.
    std::int32_t numContainedEdges() const { return _numContainedEdges; }
    NavEdge* ContainedEdge(int index) const;
    std::int32_t numNeighbouringZones() const { return _numNeighbouringZones; }
    ScreenZone* NeighbouringZone(int index) const;
    /// The cell's own and its neighbours' edges, nearest face first; valid until the grid next changes.
    std::span<NavEdge* const> edgeSetWithNeighbours() const;

    /// Edge and neighbour counts (and the edge set) to 0.
    void Reset();
    /// x and y within the rectangle, lower and left sides included; z is ignored.
    bool Contains(engine::Vector3 pointCS) const;
    void AddEdge(NavEdge* edge);
    /// Removes the first entry that is the edge, later ones moving down; nothing when absent.
    void RemoveContainedEdge(const NavEdge* edge);
    /// Refused with an error line once the cell has MAX_NUM_NEIGHBOURS.
    void AddNeighbouringZone(ScreenZone* zone);
    /// The zone's place among the neighbours, or -1.
    int GetNeigbourIndex(const ScreenZone* zone) const;
    /// Later neighbours move down one place. An index outside the list is refused with an error line.
    void RemoveNeighbour(int index);
    /// Rebuilds the edge set from the cell's edges and its neighbours'. Needs the cell to belong to a grid.
    void CreateEdgeSetWithNeighbours();
    /// Takes the edge out of the edge set, for edges that leave the graph mid-configuration.
    void RemoveFromEdgeSet(const NavEdge* edge);

    std::string ToString() const;

  private:
    friend class CameraNavSpace;
    void SetContainedEdge(int index, NavEdge* edge, std::int32_t sortKey);
    std::int32_t SortKeyAt(int index) const;
    /// Notes the neighbour offsets the edge asks for, as SetNeighbourZones would find them.
    void NoteWantedNeighbours(const NavEdge* edge);
    void RecomputeWantedNeighbours();
    /// The cell's fixed arrays for this configuration, taken from the grid on first use; null when the
    /// cell belongs to no grid.
    NavEdge** EdgeArray() const;
    ScreenZone** NeighbourArray() const;
    bool EnsureArrays();

    CameraNavSpace* _space = nullptr;
    std::int32_t _numContainedEdges = 0;
    std::int32_t _numNeighbouringZones = 0;
    /// The edge set's range in the grid's shared store.
    std::int32_t _edgeSetBegin = 0;
    std::int32_t _edgeSetCount = 0;
    /// Index of the grid's array block held this configuration; -1 for none.
    std::int32_t _block = -1;
    bool _inUsedList = false;
    bool _overflowReported = false;
    std::vector<NavEdge*> _overflowEdges;
};
