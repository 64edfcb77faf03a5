#pragma once
// Fixed sizes and thresholds of the world and its camera, each with its reason.

/// Single-precision square root of 2: a block seen along its diagonal is this many units wide, so the
/// camera is sized for that many units per block across the screen.
inline constexpr float kBlockScreenWidth = 1.4142135f;

/// A screen shape whose aspect lies this close to the device's is taken at once: designers list
/// shapes in order of preference, and near shapes look alike.
inline constexpr float kAspectRatioMatchTolerance = 0.05f;

/// Margin by which the safe area shrinks and the unsafe area grows, so shots keep a unit of slack.
inline constexpr float kCameraAreaMargin = 1.0f;

/// Stiffness of the rig's follow spring unless the scene overrides it.
inline constexpr float kDefaultFollowSpringConstant = 400.0f;

/// Below this screen-plane error the follow lands exactly on its target instead of creeping on,
/// so a followed object at rest leaves the camera still.
inline constexpr float kFollowSnapDistance = 0.001f;
