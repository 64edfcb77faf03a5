/*
 * Sorts navigation edges into a grid of camera-space cells, so that an edge need only be compared
 * with those in its own and adjoining cells. CreateZonesDictionary must run first; a configuration
 * then needs ClearUsedZones, AssignToScreenZone for each edge and ConfigureScreenZoneNeighbours,
 * in that order. The used list ties these steps together, since the later passes and the clearing
 * visit just the cells on it. Cells borrow blocks from _zoneBlocks and ranges of _edgeSetArena,
 * and ClearUsedZones takes both back at once. The drawing methods read the same state and leave
 * the grid unchanged.
 */
#include "game/world/nav/camera_nav_space.h"

#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/material.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/devtools/gl_utility.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Nav";

// The overlay's colours.
constexpr engine::Color kGridColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kUsedZoneColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kEdgeMarkerColour{0.0f, 1.0f, 0.0f, 0.5f};
constexpr engine::Color kNeighbourColour{0.25f, 0.25f, 1.0f, 0.1f};
constexpr engine::Color kGizmoOutlineColour{0.0f, 1.0f, 0.0f, 1.0f};
/// Half the side of an edge's marker square, in pixels.
constexpr float kEdgeMarkerHalfPixels = 2.0f;

engine::Vector2 ToViewport(float camSpaceX, float camSpaceY) {
    return CameraUtil::CameraSpaceToViewportSpace({camSpaceX, camSpaceY});
}

/// A steady colour per cell for debug views, so two runs draw the same picture.
engine::Color GizmoColorFor(std::int32_t column, std::int32_t row) {
    // The multiplication is done on unsigned values because it may overflow: unsigned results
    // wrap, where signed ones would be undefined.
    std::uint32_t h =
        static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    // Each call advances h, so the three channels differ. The top 24 bits fit a float exactly and
    // give a value from 0 up to but not including 1; cell (0, 0) starts with h = 0 and gets a red
    // of about 0.236.
    const auto channel = [&h]() {
        h = h * 1664525u + 1013904223u;
        return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
    };
    const float r = channel();
    const float g = channel();
    const float b = channel();
    return {r, g, b, 0.5f};
}

}  // namespace

CameraNavSpace::CameraNavSpace() = default;
CameraNavSpace::~CameraNavSpace() {
    // Destroy leaves the material alone, so it outlives a rebuild of the grid and is released
    // here.
    if (engine::Material* material = _debugRenderMaterial.Get()) engine::Object::DestroyImmediate(material);
}

void CameraNavSpace::CreateZonesDictionary(NavService* service) {
    // Destroy also sets _navService to null, so the service has to be stored after it.
    Destroy();
    _navService = service;

    // Widening before the multiplication keeps the product of two 32-bit sizes from overflowing.
    const std::int64_t columns = static_cast<std::int64_t>(numZonesPerUnit) * screenZoneUnitWidth;
    const std::int64_t rows = static_cast<std::int64_t>(screenZoneUnitHeight) * numZonesPerUnit;
    // The cells per unit are tested separately because two negative sizes multiply to a positive
    // count: -2 cells per unit over -4 units would pass as 8 columns. On refusal _columns and
    // _rows are still 0 from Destroy, so every lookup returns null.
    if (numZonesPerUnit <= 0 || columns <= 0 || rows <= 0 || columns * rows > kMaxScreenZoneCount) {
        D::Error(kCategory, "The camera-space grid of", screenZoneUnitWidth, "x", screenZoneUnitHeight,
                 "units at", numZonesPerUnit, "cells per unit gives no usable grid (at most",
                 kMaxScreenZoneCount, "cells); no edge gets a cell, so on-screen faces stay unlinked");
        return;
    }
    if (columns >= kScreenZoneKeyRowStride)
        D::Warn(kCategory, "The camera-space grid has", columns, "columns, so its cell keys alias;",
                "cells are still found by column and row");

    _columns = static_cast<std::int32_t>(columns);
    _rows = static_cast<std::int32_t>(rows);
    _screenZones = std::make_unique<ScreenZone[]>(static_cast<std::size_t>(columns * rows));
    _tolerance = NeighbourTolerance();
    // The grid is centred on the camera-space origin. With 4 units of width and 2 cells per unit,
    // side is 0.5 and column 3 starts at 3 x 0.5 - 2 = -0.5.
    const float side = 1.0f / static_cast<float>(numZonesPerUnit);
    const float halfWidth = static_cast<float>(screenZoneUnitWidth) / 2.0f;
    const float halfHeight = static_cast<float>(screenZoneUnitHeight) / 2.0f;
    for (std::int32_t i = 0; i < _rows; ++i) {
        for (std::int32_t j = 0; j < _columns; ++j) {
            ScreenZone& zone =
                _screenZones[static_cast<std::size_t>(i) * static_cast<std::size_t>(_columns) + j];
            zone._space = this;
            zone.camSpaceRect = engine::Rect(static_cast<float>(j) * side - halfWidth,
                                             static_cast<float>(i) * side - halfHeight, side, side);
            zone.coord = ScreenZoneCoord(j, i);
            zone.gizmoColor = GizmoColorFor(j, i);
        }
    }
    // A cell is listed at most once, so this capacity is enough for the list never to reallocate
    // while cells are added.
    _usedScreenZones.reserve(static_cast<std::size_t>(columns * rows));
    // Only the blocks a configuration hands out are ever touched.
    _zoneBlocks = std::make_unique_for_overwrite<ZoneBlock[]>(static_cast<std::size_t>(columns * rows));
    _zoneBlockCount = 0;
    _edgeSetArena.reserve(kEdgeSetArenaCapacity);
}

// Shifts the origin to the left border and scales to cells. With 4 units of width and 2 cells per
// unit, -0.3 gives 1.7 x 2 = 3.4, column 3, while -2.2 gives -0.4 and still lands in column 0. The
// result may lie outside the grid; GetZone does the range check.
std::int32_t CameraNavSpace::ZoneXCoordinate(float camSpaceX) const {
    const float halfWidth = static_cast<float>(screenZoneUnitWidth) / 2.0f;
    return engine::Mathf::FloatToIntClamped((camSpaceX + halfWidth) * static_cast<float>(numZonesPerUnit));
}

std::int32_t CameraNavSpace::ZoneYCoordinate(float camSpaceY) const {
    const float halfHeight = static_cast<float>(screenZoneUnitHeight) / 2.0f;
    return engine::Mathf::FloatToIntClamped((camSpaceY + halfHeight) * static_cast<float>(numZonesPerUnit));
}

ScreenZone* CameraNavSpace::GetZone(std::int32_t column, std::int32_t row) const {
    // Column and row are checked separately because the cells are stored row by row: in a grid of
    // 8 columns, column 8 of row 0 would otherwise read the first cell of row 1.
    if (_screenZones == nullptr || column < 0 || row < 0 || column >= _columns || row >= _rows)
        return nullptr;
    return &_screenZones[static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + column];
}

// Splits the key back into its parts: 2005 is column 5 of row 2. A column the grid doesn't have is
// turned away by GetZone.
ScreenZone* CameraNavSpace::GetZoneByKey(std::int32_t key) const {
    if (key < 0 || _columns > kScreenZoneKeyRowStride) return nullptr;
    return GetZone(key % kScreenZoneKeyRowStride, key / kScreenZoneKeyRowStride);
}

ScreenZone* CameraNavSpace::GetZoneContainingPosition(engine::Vector2 cameraSpacePosition) const {
    return GetZone(ZoneXCoordinate(cameraSpacePosition.x), ZoneYCoordinate(cameraSpacePosition.y));
}

// Has to run before edges are assigned anew, as it also rereads the tolerance for the coming
// configuration. A block index of -1 means the cell holds no block. The edges' own screenZone
// pointers aren't touched.
void CameraNavSpace::ClearUsedZones() {
    for (ScreenZone* zone : _usedScreenZones) {
        zone->Reset();
        zone->_block = -1;
        zone->_inUsedList = false;
    }
    _usedScreenZones.clear();
    _zoneBlockCount = 0;
    _edgeSetArena.clear();
    _tolerance = NeighbourTolerance();
}

// Doesn't take the edge out of a cell it may already be in, so the cells must have been cleared,
// or the edge detached, beforehand.
void CameraNavSpace::AssignToScreenZone(NavEdge* navEdge) {
    ScreenZone* zone = GetZoneContainingPosition(navEdge->cameraSpacePosition);
    if (zone == nullptr) return;
    AddUsedScreenZone(zone);
    navEdge->screenZone = zone;
    zone->AddEdge(navEdge);
}

// The flag spares a search of the list and must stay in step with it; ClearUsedZones resets both.
void CameraNavSpace::AddUsedScreenZone(ScreenZone* currentZone) {
    if (currentZone == nullptr || currentZone->_inUsedList) return;
    currentZone->_inUsedList = true;
    _usedScreenZones.push_back(currentZone);
}

// Blocks are handed out by counting up and are never returned singly. A cell that holds a block
// must be on the used list, otherwise clearing would miss it and it would keep an index that is
// later given to another cell.
bool CameraNavSpace::TakeBlock(ScreenZone* zone) {
    if (_zoneBlockCount >= zoneCount()) {
        D::Error(kCategory, zone->ToString(), "found no free block; the grid holds one per cell");
        return false;
    }
    zone->_block = _zoneBlockCount++;
    ZoneBlock& block = _zoneBlocks[static_cast<std::size_t>(zone->_block)];
    // Only the two wanted fields are reset; the block's arrays keep whatever they held before, so
    // entries beyond the matching counts must not be read.
    block.wantedCount = 0;
    block.wantedMask = 0;
    AddUsedScreenZone(zone);
    return true;
}

void CameraNavSpace::AddWantedNeighbours(ScreenZone* zone) {
    if (zone->_block < 0) return;
    const ZoneBlock& block = _zoneBlocks[static_cast<std::size_t>(zone->_block)];
    for (int i = 0; i < block.wantedCount; ++i) {
        const int code = block.wanted[i];
        // Undoes the packing of the offsets: code 7 gives 7 / 3 - 1 = 1 and 7 % 3 - 1 = 0, the
        // cell to the right, and code 0 gives (-1, -1), the lower left corner.
        ScreenZone* neighbour = GetZone(zone->coord.x + code / 3 - 1, zone->coord.y + code % 3 - 1);
        if (neighbour != nullptr && zone->GetNeigbourIndex(neighbour) < 0)
            zone->AddNeighbouringZone(neighbour);
    }
}

// Three full passes, which can't be merged: the filter compares both cells' neighbour lists, so
// all lists must be complete first, and the edge sets draw on the neighbours that survive it.
void CameraNavSpace::ConfigureScreenZoneNeighbours() {
    // The same neighbours, in the same order, as SetNeighbourZones with the cell's own size finds.
    for (ScreenZone* zone : _usedScreenZones) AddWantedNeighbours(zone);
    RemoveMutuallyExclusiveNeighbours();
    for (ScreenZone* zone : _usedScreenZones) zone->CreateEdgeSetWithNeighbours();
}

// Works from the edges' positions instead of the recorded offsets. It changes this cell's list
// alone: neither the mutual filter nor the edge sets are run again.
void CameraNavSpace::ConfigureSingleZoneNeighbour(ScreenZone* zone) {
    if (zone == nullptr) return;
    const float side = 1.0f / static_cast<float>(numZonesPerUnit);
    SetNeighbourZones(zone, side, side);
}

float CameraNavSpace::NeighbourTolerance() const {
    if (const NavService* service = _navService.Get()) return service->flatSpaceTolerance;
    return kDefaultFlatSpaceTolerance;
}

void CameraNavSpace::SetNeighbourZones(ScreenZone* zone, float zoneWidth, float zoneHeight) {
    if (zone == nullptr) return;
    const float t = NeighbourTolerance();
    for (auto& column : neighBourSet)
        for (std::int32_t& mark : column) mark = 0;
    // The cell's own place counts as taken, so the (0, 0) offsets that arise below when a or b is
    // 0 are skipped.
    neighBourSet[1][1] = 1;
    const std::int32_t column = zone->coord.x;
    const std::int32_t row = zone->coord.y;
    // Neighbours found earlier (a single cell reconfigured by hand) keep their one place in the list.
    for (int n = 0; n < zone->_numNeighbouringZones; ++n) {
        const ScreenZoneCoord c = zone->NeighbouringZone(n)->coord;
        const std::int32_t da = c.x - column;
        const std::int32_t db = c.y - row;
        // The range test keeps the write inside the 3 x 3 marks.
        if (da >= -1 && da <= 1 && db >= -1 && db <= 1) neighBourSet[da + 1][db + 1] = 1;
    }

    const engine::Rect& rect = zone->camSpaceRect;
    for (int e = 0; e < zone->_numContainedEdges; ++e) {
        const NavEdge* edge = zone->ContainedEdge(e);
        const float dx = edge->cameraSpacePosition.x - rect.x;
        const float dy = edge->cameraSpacePosition.y - rect.y;
        // With a side of 0.5 and a tolerance of 0.1, dx = 0.05 gives -1, 0.25 gives 0 and 0.45
        // gives 1. The left side wins if both are in reach, and a position slightly left of the
        // cell also gives -1.
        const int a = dx < t ? -1 : (zoneWidth - dx < t ? 1 : 0);
        const int b = dy < t ? -1 : (zoneHeight - dy < t ? 1 : 0);
        if (a == 0 && b == 0) continue;
        // An edge near a corner asks for three cells. With a = 1 and b = 0 the list is (1, 0), (0,
        // 0), (1, 0), and the marks drop the repeats.
        const int offsets[3][2] = {{a, 0}, {0, b}, {a, b}};
        for (const auto& offset : offsets) {
            std::int32_t& mark = neighBourSet[offset[0] + 1][offset[1] + 1];
            if (mark != 0) continue;
            // Cells beyond the grid stay unmarked and are looked up again for the next edge.
            if (ScreenZone* neighbour = GetZone(column + offset[0], row + offset[1])) {
                zone->AddNeighbouringZone(neighbour);
                mark = 1;
            }
        }
    }
}

// If a cell has an edge at its right border but the cell beyond has edges only in its middle, the
// relation is one-sided and goes. One pass is enough, because a pair that lists each other is
// never touched.
void CameraNavSpace::RemoveMutuallyExclusiveNeighbours() {
    for (ScreenZone* zone : _usedScreenZones) {
        int i = 0;
        while (i < zone->_numNeighbouringZones) {
            // The index stays put after a removal, so that the entry now at that place is tested
            // too.
            if (zone->NeighbouringZone(i)->GetNeigbourIndex(zone) == -1)
                zone->RemoveNeighbour(i);
            else
                ++i;
        }
    }
}

// Relies on the mutual filter having run: the cell's neighbour list is then also the list of cells
// whose edge sets can hold the edge. The cell stays on the used list even if this was its last
// edge.
void CameraNavSpace::DetachEdge(NavEdge* edge) {
    ScreenZone* zone = edge != nullptr ? edge->screenZone : nullptr;
    if (zone == nullptr) return;
    zone->RemoveContainedEdge(edge);
    // Only the cell and its (mutual) neighbours list its edges in their sets.
    zone->RemoveFromEdgeSet(edge);
    for (int n = 0; n < zone->_numNeighbouringZones; ++n) zone->NeighbouringZone(n)->RemoveFromEdgeSet(edge);
    edge->screenZone = nullptr;
}

// With both counts at 0, lookups return null until the grid is built again.
void CameraNavSpace::Destroy() {
    _usedScreenZones.clear();
    _usedScreenZones.shrink_to_fit();
    _edgeSetArena.clear();
    _screenZones.reset();
    _zoneBlocks.reset();
    _zoneBlockCount = 0;
    _columns = 0;
    _rows = 0;
    _navService = nullptr;
}

void CameraNavSpace::RenderDebugGL() {
    const bool showGrid = DebugSettings::NavShowScreenZones();
    const bool showUsed = DebugSettings::NavShowUsedZones();
    const bool showNeighbours = DebugSettings::NavShowNeighbourMap();
    if (!showGrid && !showUsed && !showNeighbours) return;
    // Checked once here so a missing camera costs one line, not one per vertex.
    const engine::Camera* gameCamera = CameraUtil::GetCamera();
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (gameCamera == nullptr || !(gameCamera->orthographicSize > 0.0f) ||
        engine::Camera::main() == nullptr) {
        D::Error(kCategory,
                 "The camera-space grid overlay needs a game camera with a positive orthographic size",
                 "and a main camera; nothing is drawn");
        return;
    }

    engine::Material* material = _debugRenderMaterial.Get();
    GLUtility::Setup2DGL(material);
    // Stored back after the setup call, which can fill in the pointer on the first drawing.
    _debugRenderMaterial = material;
    if (showGrid) RenderZoneGrid();
    if (showUsed) {
        RenderUsedZones();
        RenderNavEdgesInZones();
    }
    if (showNeighbours) RenderNeighbourHeatmap();
    // Balances the matrix state set up by Setup2DGL; the early returns above come before that call
    // and so need no pop.
    engine::GL::PopMatrix();
}

void CameraNavSpace::RenderZoneGrid() const {
    // Also guards the division below, as a refused configuration may have left numZonesPerUnit at
    // 0.
    if (_columns == 0 || _rows == 0) return;
    const float side = 1.0f / static_cast<float>(numZonesPerUnit);
    const float left = -static_cast<float>(screenZoneUnitWidth) / 2.0f;
    const float bottom = -static_cast<float>(screenZoneUnitHeight) / 2.0f;
    const float right = left + static_cast<float>(_columns) * side;
    const float top = bottom + static_cast<float>(_rows) * side;
    engine::GL::Begin(engine::GL::Mode::Lines);
    engine::GL::Color(kGridColour);
    // Runs to _columns inclusive, since 8 columns have 9 borders. Each position is computed from
    // the left edge, so rounding errors don't add up across the grid.
    for (std::int32_t j = 0; j <= _columns; ++j) {
        const float x = left + static_cast<float>(j) * side;
        GLUtility::GLAddLineVerts(ToViewport(x, bottom), ToViewport(x, top));
    }
    for (std::int32_t i = 0; i <= _rows; ++i) {
        const float y = bottom + static_cast<float>(i) * side;
        GLUtility::GLAddLineVerts(ToViewport(left, y), ToViewport(right, y));
    }
    engine::GL::End();
}

void CameraNavSpace::RenderUsedZones() const {
    engine::GL::Begin(engine::GL::Mode::Lines);
    engine::GL::Color(kUsedZoneColour);
    for (const ScreenZone* zone : _usedScreenZones) {
        const engine::Rect& r = zone->camSpaceRect;
        GLUtility::GLAddBoxAsLineVerts(ToViewport(r.x, r.y), ToViewport(r.x + r.width, r.y + r.height),
                                       kUsedZoneColour);
    }
    engine::GL::End();
}

void CameraNavSpace::RenderNavEdgesInZones() const {
    const engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return;
    const engine::Camera::ScreenProjection projection = main->GetScreenProjection();
    const float width = static_cast<float>(main->pixelWidth());
    const float height = static_cast<float>(main->pixelHeight());
    engine::GL::Begin(engine::GL::Mode::Quads);
    engine::GL::Color(kEdgeMarkerColour);
    for (const ScreenZone* zone : _usedScreenZones) {
        for (int e = 0; e < zone->numContainedEdges(); ++e) {
            // The marker shows the world position through the main camera, not the camera-space
            // position that chose the cell. Dividing by the pixel size gives viewport terms: at a
            // width of 1920, x = 960 spans 958 / 1920 to 962 / 1920.
            const engine::Vector3 p = projection.WorldToScreenPoint(zone->ContainedEdge(e)->worldPosition);
            GLUtility::GLAddQuadVerts(
                {(p.x - kEdgeMarkerHalfPixels) / width, (p.y - kEdgeMarkerHalfPixels) / height},
                {(p.x + kEdgeMarkerHalfPixels) / width, (p.y + kEdgeMarkerHalfPixels) / height});
        }
    }
    engine::GL::End();
}

// A cell is drawn once for each used cell that lists it, so one shared by three used cells gets
// three overlapping quads.
void CameraNavSpace::RenderNeighbourHeatmap() const {
    engine::GL::Begin(engine::GL::Mode::Quads);
    engine::GL::Color(kNeighbourColour);
    for (const ScreenZone* zone : _usedScreenZones)
        for (int n = 0; n < zone->numNeighbouringZones(); ++n) RenderZoneAsQuad(zone->NeighbouringZone(n));
    engine::GL::End();
}

void CameraNavSpace::RenderZoneAsQuad(const ScreenZone* zone) const {
    if (zone == nullptr) return;
    const engine::Rect& r = zone->camSpaceRect;
    GLUtility::GLAddQuadVerts(ToViewport(r.x, r.y), ToViewport(r.x + r.width, r.y + r.height));
}

void CameraNavSpace::DrawScreenZoneGizmo() const {
    const engine::Transform* camera = CameraUtil::GetCameraTransform();
    if (camera == nullptr) return;
    // The scope object is named so that it lasts to the end of the function and covers the matrix
    // and colour set below.
    const engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(kGizmoOutlineColour);
    GizmoExtensions::DrawPlane(camera->position(), camera->forward(), camera->right(),
                               static_cast<float>(screenZoneUnitWidth),
                               static_cast<float>(screenZoneUnitHeight));
}
