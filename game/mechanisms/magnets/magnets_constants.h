#pragma once
// Fixed distances, timings and names of the magnets and swappers, each with its reason.

/// How close a magnet must come to an attach point's recent path to take it, and how far that path is
/// lengthened at both ends, so a point that moved a little too far in one frame is still caught.
inline constexpr float kMagnetDefaultRange = 0.4f;
/// A path shorter than this is no path: the point counts as standing still.
inline constexpr float kMagnetPathMinLength = 1e-5f;
/// Relative slack of the quick out-of-reach bound, far above float rounding, so the bound never rejects
/// a point the exact measure would take.
inline constexpr float kMagnetReachMargin = 1e-3f;
/// The roll of a captured block snaps to multiples of this, so blocks stay on the grid.
inline constexpr float kMagnetRollStepDegrees = 90.0f;
/// Quarter turns tried when snapping the roll.
inline constexpr int kMagnetRollSteps = 4;
/// Editor view: the length of the line drawn along a magnet's or attach point's forward direction.
inline constexpr float kMagnetGizmoLength = 0.5f;

/// Material changer blends, in seconds.
inline constexpr float kMagnetChangerDefaultDuration = 0.5f;
inline constexpr float kSwapperDefaultDurationToActive = 0.5f;
inline constexpr float kSwapperDefaultDurationToIdle = 1.0f;
/// A swapper block posts no sound in its first two frames, while the scene settles.
inline constexpr int kSwapperSilentFrames = 1;
