#pragma once
// GLUtility: the set-up and vertex helpers of the game's immediate-mode 2D overlays (the unit square of
// the screen, 0..1 from the bottom left, z 0), drawn through engine::GL. The vertex helpers only emit
// into the list the caller began, so an overlay of many zones is one Begin..End per layer and
// allocates nothing of its own.

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {
class Material;
}

class GLUtility {
  public:
    /// The overlay material's object flags: hidden, never saved, never unloaded with the scene.
    static constexpr int kHideAndDontSave = 61;
    /// Blend factors, culling and depth writes in the numbers shaders read: source alpha, one minus
    /// source alpha, culling off, no depth writes.
    static constexpr int kSrcBlendSrcAlpha = 5;
    static constexpr int kDstBlendOneMinusSrcAlpha = 10;
    static constexpr int kCullOff = 0;
    static constexpr int kZWriteOff = 0;

    /// Makes the overlay material of the built-in coloured shader, alpha-blended, unculled, without
    /// depth writes, into the caller's field (which then owns it).
    static void SetupMaterial(engine::Material*& material);
    /// Makes the material with SetupMaterial when `material` is null (hold it in a Ref and pass null
    /// once it is destroyed), pushes the drawing matrix, sets the material's first pass and loads the
    /// 0..1 orthographic projection. THE CALLER POPS the matrix.
    static void Setup2DGL(engine::Material*& material);

    /// One line in a batch of its own, in `colour`.
    static void GLRenderLine(engine::Vector2 from, engine::Vector2 to, const engine::Color& colour);
    /// Inside the caller's line list: one line.
    static void GLAddLineVerts(engine::Vector2 from, engine::Vector2 to);
    /// Inside the caller's line list: the left, bottom, right and top sides, each from its lower or left
    /// end. The colour has no effect: the vertices take GL's current colour.
    static void GLAddBoxAsLineVerts(engine::Vector2 min, engine::Vector2 max, const engine::Color& colour);
    /// Inside the caller's quad list: the rectangle, clockwise from min.
    static void GLAddQuadVerts(engine::Vector2 min, engine::Vector2 max);
    /// One filled rectangle in a batch of its own, in `colour`.
    static void GLRenderBox(engine::Vector2 min, engine::Vector2 max, const engine::Color& colour);
};
