#pragma once
// Fixed values of the older dragger and rotator family (drivers, actuators, touch drivers, handles and
// geared drivers), each with its reason.

/// Spring tuning of the physics actuators. The spring is critically damped (c = 2 sqrt(k m)), but it is
/// integrated explicitly, so it reaches its target without overshoot only at small fixed steps: these
/// values were tuned for the engine's 0.02 s fixed step and must not be paired with a much longer one.
inline constexpr float kOlderFollowSpringConstant = 400.0f;
inline constexpr float kOlderActuatorMass = 1.0f;

/// A physics dragger closer to its target than this (world units in its parent's space) lands on it.
inline constexpr float kDraggerLandingDistance = 0.001f;
/// A rotation axis with a squared length below this is no axis: the rotator lands on its target.
inline constexpr float kZeroAxisSqrLength = 9.9999994e-11f;
/// A physics rotator turning more than this many degrees per fixed step counts as moving.
inline constexpr float kRotatorMovingDegreesPerStep = 0.01f;

/// A projected plane direction no longer than this is no direction.
inline constexpr float kPlaneDirectionMinLength = 1e-5f;

/// The depth at which a touch's screen point is handed to the camera for the finger's ray.
inline constexpr float kOlderTouchRayDepth = -100.0f;

/// Editor drawing: the drag planes at the two limits, the developer switch's large plane and the
/// rotator's circle.
inline constexpr float kLimitPlaneDrawSize = 0.5f;
inline constexpr float kDebugPlaneDrawSize = 30.0f;
inline constexpr float kRotatorCircleRadius = 0.8f;
inline constexpr float kRotatorAxisDrawLength = 1.0f;

/// Geared inputs followed at most: no authored chain comes near it, so a longer one is a loop.
inline constexpr int kMaxGearChainLength = 64;

/// Handles stay silent while their late-step count is at most this (their first two frames), so the
/// state a scene sets up at its start makes no sound.
inline constexpr int kHandleSilentFrames = 1;
/// The late-step count stops growing once above this; it is only compared with kHandleSilentFrames.
inline constexpr int kHandleFrameCountLimit = 4;
