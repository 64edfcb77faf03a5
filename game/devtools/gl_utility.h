#pragma once
// GLUtility: the set-up and vertex helpers of the game's immediate-mode 2D overlays (viewport
// coordinates, 0..1 from the bottom left), drawn through engine::GL. Recorded, never rasterised.

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class Material;
}

class GLUtility {
  public:
    /// Blend factors and culling in the numbers shaders read: source alpha, one minus source alpha,
    /// culling off, no depth writes.
    static constexpr float kSrcBlendSrcAlpha = 5.0f;
    static constexpr float kDstBlendOneMinusSrcAlpha = 10.0f;
    static constexpr float kCullOff = 0.0f;
    static constexpr float kZWriteOff = 0.0f;

    /// Makes the overlay material when `material` is null (hold it in a Ref and pass null once it is
    /// destroyed), pushes the drawing matrix, sets the material's first pass and loads the 0..1
    /// orthographic projection. THE CALLER POPS the matrix.
    static void Setup2DGL(engine::Material*& material);

    /// Inside the caller's Begin..End, at z 0: one line.
    static void GLAddLineVerts(engine::Vector2 from, engine::Vector2 to);
    /// The four sides of the rectangle as lines. The colour has no effect: the vertices take GL's current
    /// colour.
    static void GLAddBoxAsLineVerts(engine::Vector2 min, engine::Vector2 max, const engine::Color& colour);
    /// The rectangle as one quad, counter-clockwise from min.
    static void GLAddQuadVerts(engine::Vector2 min, engine::Vector2 max);
};
