#pragma once
// CameraNavSpace: the fixed grid of square cells over camera space that keeps the linker from comparing
// every edge with every other. The navigation service owns one (camNavSpace). At every full relinking
// each edge goes into the cell under its camera-space position; each used cell then finds the
// neighbours its border edges could reach (kept only when both cells found each other) and builds its
// depth-ordered edge set.
//
// Cells are found by column and row, never by key alone, so a grid wider than 1000 columns cannot make
// two cells answer to one key. Everything is made once by CreateZonesDictionary; a relinking only resets
// counts and refills fixed arrays and the shared edge-set store, and clearing touches only used cells.
//
// The debug overlay (RenderDebugGL) is immediate-mode 2D drawing in viewport terms behind the developer
// switches NavShowScreenZones, NavShowUsedZones and NavShowNeighbourMap; it is recorded, not rasterised.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/screen_zone.h"

class NavEdge;
class NavService;

namespace engine {
class Material;
}

class CameraNavSpace {
  public:
    CameraNavSpace();
    ~CameraNavSpace();
    CameraNavSpace(const CameraNavSpace&) = delete;
    CameraNavSpace& operator=(const CameraNavSpace&) = delete;

    /// Covered area in camera-space units, and cells per unit along each axis.
    std::int32_t screenZoneUnitWidth = kScreenZoneUnitWidth;
    std::int32_t screenZoneUnitHeight = kScreenZoneUnitHeight;
    std::int32_t numZonesPerUnit = kNumZonesPerUnit;

    /// Builds every cell for the current sizes, rows bottom to top, cells left to right. The service
    /// supplies the neighbour tolerance; without one the default is used. Sizes that give no cell, or
    /// more than the grid may have, leave the grid empty after an error line.
    void CreateZonesDictionary(NavService* service);

    /// The cell under the position, or null outside the grid.
    ScreenZone* GetZoneContainingPosition(engine::Vector2 cameraSpacePosition) const;
    /// Column and row of a position, truncated toward zero (a position up to half a cell beyond the left
    /// or lower border still lands in the border column or row); clamped, never undefined.
    std::int32_t ZoneXCoordinate(float camSpaceX) const;
    std::int32_t ZoneYCoordinate(float camSpaceY) const;
    /// Null outside the grid.
    ScreenZone* GetZone(std::int32_t column, std::int32_t row) const;
    /// The cell named by row x 1000 + column; null when the key names none. Ambiguous on grids of 1000
    /// columns or more, where it is refused.
    ScreenZone* GetZoneByKey(std::int32_t key) const;

    /// Every used cell's counts to 0 and the used list emptied.
    void ClearUsedZones();
    /// Puts the edge into the cell under it; an edge outside the grid keeps no cell.
    void AssignToScreenZone(NavEdge* navEdge);
    /// Appends the cell to the used list unless it is listed already.
    void AddUsedScreenZone(ScreenZone* currentZone);
    /// Neighbours, mutual filter, then the edge sets of every used cell.
    void ConfigureScreenZoneNeighbours();
    void ConfigureSingleZoneNeighbour(ScreenZone* zone);
    /// Adds the side, vertical and corner cells that the cell's edges lie within the tolerance of.
    /// Neighbours the cell already lists are not added twice.
    void SetNeighbourZones(ScreenZone* zone, float zoneWidth, float zoneHeight);
    /// Drops every neighbour relation of a used cell that the other cell does not share.
    void RemoveMutuallyExclusiveNeighbours();

    /// Takes an edge that leaves the graph out of its cell and out of every edge set that lists it.
    void DetachEdge(NavEdge* edge);

    /// Frees the cells and empties the lists. Edges must have let go of their cells first.
    void Destroy();

    /// The grid overlay, when any of its three switches is on: each part behind its own switch, in
    /// the order grid lines, used cells and their edges, neighbour heat map. Needs the game camera and
    /// the main camera; without them, an error line and nothing drawn. Leaves GL's matrices as found.
    void RenderDebugGL();
    /// Green lines along every cell side over the whole covered area.
    void RenderZoneGrid() const;
    /// Red outlines of the used cells.
    void RenderUsedZones() const;
    /// A square of 2 pixels either way around each contained edge as the main camera projects it.
    void RenderNavEdgesInZones() const;
    /// Every used cell's neighbours as faint blue filled quads.
    void RenderNeighbourHeatmap() const;
    /// The cell as one quad's vertices, inside the caller's Begin(Quads)..End.
    void RenderZoneAsQuad(const ScreenZone* zone) const;
    /// Editor view: the covered area outlined in green around the game camera, facing it. Nothing
    /// without a game camera.
    void DrawScreenZoneGizmo() const;
    /// The overlay has no immediate-GUI part; kept so the host can call every overlay alike.
    void OnGUI() const {}

    std::int32_t columnCount() const { return _columns; }
    std::int32_t rowCount() const { return _rows; }
    std::int32_t zoneCount() const { return _columns * _rows; }
    /// Cells that received an edge this configuration, in the order they first did.
    const std::vector<ScreenZone*>& usedScreenZones() const { return _usedScreenZones; }

  private:
    friend class ScreenZone;
    /// The fixed places of one cell in one configuration. Besides each edge it keeps the edge's place in
    /// the depth order, and the neighbour offsets the edges asked for as they arrived, so building the
    /// neighbours and edge sets reads only blocks and never the edges themselves again.
    struct ZoneBlock {
        NavEdge* edges[kScreenZoneEdgeCapacity];
        std::int32_t sortKeys[kScreenZoneEdgeCapacity];
        ScreenZone* neighbours[kScreenZoneNeighbourCapacity];
        /// (column offset + 1) x 3 + (row offset + 1), in the order of first asking.
        std::int8_t wanted[kScreenZoneNeighbourCapacity];
        std::int8_t wantedCount;
        std::uint16_t wantedMask;
    };

    float NeighbourTolerance() const;
    /// Adds, in the order they were first asked for, the existing cells the zone's edges reach.
    void AddWantedNeighbours(ScreenZone* zone);
    /// Hands the cell the next block and lists it as used, so ClearUsedZones takes the block back.
    bool TakeBlock(ScreenZone* zone);

    std::unique_ptr<ScreenZone[]> _screenZones;
    std::int32_t _columns = 0;
    std::int32_t _rows = 0;
    std::vector<ScreenZone*> _usedScreenZones;
    /// One block per cell at most, handed out in order of first use and all taken back at once.
    std::unique_ptr<ZoneBlock[]> _zoneBlocks;
    std::int32_t _zoneBlockCount = 0;
    /// The used cells' edge sets, one range each.
    std::vector<NavEdge*> _edgeSetArena;
    engine::Ref<NavService> _navService;
    /// The overlay's material, made on its first drawing; destroyed with the grid.
    engine::Ref<engine::Material> _debugRenderMaterial;
    /// The neighbour tolerance of the configuration in progress, read when its cells were cleared.
    float _tolerance = kDefaultFlatSpaceTolerance;
    /// Scratch marks of SetNeighbourZones, by offset (column + 1, row + 1).
    std::int32_t neighBourSet[3][3] = {};
};
