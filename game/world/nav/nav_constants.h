#pragma once
// Fixed sizes and thresholds of the navigation graph, each with its reason.

#include <cstdint>

// ---- Capacities -------------------------------------------------------------------------------------

/// Room made for registered faces and their edges, so loading the largest scenes never regrows the lists.
inline constexpr int kNavFaceCapacity = 4000;
inline constexpr int kNavEdgeCapacity = 75000;

/// Links and comparison records taken in one relinking at most: every relinking returns them all, so
/// the graph is rebuilt each frame without allocating.
inline constexpr int kNavLinkPoolSize = 5000;
inline constexpr int kNavConnectionResultsPoolSize = 5000;

/// Slots of the link lookup table: a power of two, at least twice the link pool, so probing stays short
/// while every link of a configuration has its entry.
inline constexpr int kNavLinkTableSlots = 16384;
static_assert((kNavLinkTableSlots & (kNavLinkTableSlots - 1)) == 0, "the table masks its probe index");
static_assert(kNavLinkTableSlots >= 2 * kNavLinkPoolSize, "every link of a configuration needs an entry");

/// Room for the edges that off-screen faces bring to one relinking.
inline constexpr int kOffScreenEdgeCapacity = 256;

/// Room for the linked edges of one edge before its list first grows: a face side rarely meets more.
inline constexpr int kConnectedEdgeCapacity = 4;

// ---- Linking tolerances -------------------------------------------------------------------------------

/// Camera-space distance within which two edges meet on screen.
inline constexpr float kDefaultFlatSpaceTolerance = 0.09f;
/// World x/y distance within which two edges really touch.
inline constexpr float kDefaultWorldSpaceTolerance = 0.12f;
/// Degrees by which edge directions may miss exact facing or right angles.
inline constexpr float kDefaultAngleTolerance = 25.0f;

/// Faces within this camera depth count as level: the depth window of a scan, the resolution of the
/// edge comparer (1 / this), and the world height at which a partner edge is taken as well.
inline constexpr float kNavDepthSlack = 0.001f;
inline constexpr float kNavDepthResolution = 1000.0f;
inline constexpr float kTakenHeightTolerance = 0.001f;

/// A direction faces the camera when its dot product with the camera's forward is below this.
inline constexpr float kCameraFacingDot = -0.1f;

/// Single-precision sqrt(2)/2: an edge's mid vector lies halfway between its up and its forward.
inline constexpr float kRoot2Over2 = 0.70710677f;

// ---- Link key -----------------------------------------------------------------------------------------

/// key = lo + hi x 15401 - 1906029373, wrapping in 32 bits. Stored keys and hashes depend on these.
inline constexpr std::uint32_t kLinkKeyMultiplier = 15401u;
inline constexpr std::uint32_t kLinkKeyOffset = 1906029373u;

// ---- Camera-space grid --------------------------------------------------------------------------------

/// Covered camera-space area, in units, and cells per unit: 140 x 250 cells of 0.5 x 0.5 over
/// x -35..35 and y -62.5..62.5, wide enough for the tallest level seen through the widest zoom.
inline constexpr std::int32_t kScreenZoneUnitWidth = 70;
inline constexpr std::int32_t kScreenZoneUnitHeight = 125;
inline constexpr std::int32_t kNumZonesPerUnit = 2;

/// Row stride of a cell's key (row x 1000 + column). Keys alias once a grid has 1000 columns or more,
/// so cells are found by column and row and the key only names them.
inline constexpr std::int32_t kScreenZoneKeyRowStride = 1000;

/// Cells a grid may have at most: designer sizes beyond this would only exhaust memory.
inline constexpr std::int64_t kMaxScreenZoneCount = 4'000'000;

/// Edges a cell holds in place; more spill into a list of its own that keeps its room afterwards.
inline constexpr int kScreenZoneEdgeCapacity = 40;
/// Neighbours of a cell: its eight surrounding cells at most.
inline constexpr int kScreenZoneNeighbourCapacity = 8;

/// Room of the shared store of the cells' depth-ordered edge sets: each edge sits in at most nine of them.
inline constexpr int kEdgeSetArenaCapacity = 9 * 16000;

// ---- Blockers -----------------------------------------------------------------------------------------

/// A face this close to a blocker plane never counts as crossing it.
inline constexpr float kBlockerPlaneMinDistance = 0.01f;
