#pragma once
// Thresholds of the material blenders, each with its reason.

/// A material whose texture blend factor lies this close to 1 shows its lerp texture, so a new blend
/// starts from that texture.
inline constexpr float kShowsLerpTextureTolerance = 0.01f;
/// A mover-driven blender re-blends only once its value moved further than this, so a resting or
/// barely moving mechanism writes nothing.
inline constexpr float kBlendValueChangeThreshold = 0.01f;
