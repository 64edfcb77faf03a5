#pragma once
// UberShading: the light and glow of the engine's stand-in for the game's general shader
// ("Varrow/Uber"; the rules are written beside the shader table in shader.cpp).

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

struct UberShading {
    /// Toward the light, in world space (normalised where used): from above, from the view's left and a
    /// little from its front in the game's three-quarter view, so a block's top face is the brightest,
    /// its left face the middle tone and its right face the darkest.
    static constexpr Vector3 kTowardLight{-0.5f, 1.0f, -0.2f};
    /// Share of the base colour every face keeps however it faces the light, so no face reads as black.
    static constexpr float kAmbient = 0.4f;
    /// How far toward white "_GlowAmount" 1 moves the colour: a held mechanism stands out but keeps its hue.
    static constexpr float kGlowWhiten = 0.45f;

    /// base * (kAmbient + (1 - kAmbient) * max(0, n . l)) for a unit world normal; alpha kept.
    static Color Lit(Color base, Vector3 worldNormal);
    /// The share of the way to white a glow amount moves a colour (amount clamped to 0..1).
    static float Whiten(float glowAmount);
    /// The colour moved that share toward white; alpha kept.
    static Color TowardWhite(Color color, float share);
};

}  // namespace engine
