#pragma once
// Fixed sizes, steps and thresholds of the mechanisms, each with its reason.

#include <cstddef>

/// A snap integrates in fixed sub-steps, so its outcome does not depend on the frame rate.
inline constexpr float kSnapSubStep = 1.0f / 120.0f;

/// Records a rate history holds without growing: at 60 frames a second the 0.2 s window needs about
/// 13; the rest is room for frames whose game time stands still (time scale 0), which never prune.
inline constexpr std::size_t kMomentumHistoryCapacity = 500;
/// The window a rate is measured over, in seconds of game time.
inline constexpr float kMomentumHistoryDuration = 0.2f;

/// Gear drivers a mover expects to feed; the list may still grow past it at set-up.
inline constexpr std::size_t kMoverGearCapacity = 5;

/// Two local axes count as the same when the squared length of their difference is below this.
inline constexpr float kAxisEqualSqrDistance = 1e-10f;
/// A projected plane axis shorter than this is taken as no axis.
inline constexpr float kPlaneAxisMinLength = 1e-5f;

/// A separation at least this large picks the turning tuning of a snap; smaller ones the sliding one.
inline constexpr float kTurningSnapSeparation = 90.0f;
/// A magnet notch hit settles once it lies within this fraction of a separation of the notch.
inline constexpr float kMagnetSettleFraction = 0.01f;
/// A ratchet takes the next notch up once the value lies within this fraction below it.
inline constexpr float kRatchetTakeNextFraction = 0.9f;

/// Limit drawing: the notch squares' side, the slack past the ends within which a notch is still
/// drawn, the turn circle's radius and the length of the drawn turn axis.
inline constexpr float kNotchSquareSize = 0.25f;
inline constexpr float kNotchDrawSlack = 0.1f;
inline constexpr float kTurnCircleRadius = 0.8f;
inline constexpr float kTurnAxisDrawLength = 1.0f;
/// Notches drawn per direction at most, so a tiny separation cannot stall the editor view.
inline constexpr int kMaxDrawnNotches = 1000;

/// Degrees in one whole turn: a gear reads one unit of slide as m turns, and one turn as m units.
inline constexpr float kGearDegreesPerTurn = 360.0f;
/// The editor icon a gear driver draws at its output.
inline constexpr const char* kGearGizmoIcon = "cogs.png";
