#pragma once
// WaterPlaneGenerator: builds, when an author asks for it, the flat grid mesh that the water shader
// animates from per-triangle heights. Each quad has six vertices of its own; every vertex colour
// carries the heights of its triangle's three corners (red, green, blue) and a tag telling which
// corner it is (alpha 0, 0.1, 0.2 for a quad's first triangle, 0.3, 0.4, 0.5 for its second). The
// heights come from the engine's random sequence as it stands, so a seed set before Generate repeats
// the mesh. Nothing runs during play.

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class WaterPlaneGenerator : public engine::Behaviour {
  public:
    static constexpr int kDefaultQuads = 25;

    int numQuadsX = kDefaultQuads;
    int numQuadsZ = kDefaultQuads;
    float sizeQuadX = 1.0f;
    float sizeQuadZ = 1.0f;
    /// (numQuadsX + 1) x (numQuadsZ + 1) heights in [0, 1], row-major with x fastest.
    std::vector<float> noiseHeightField;
    /// The editor's button.
    bool genreatebutton = false;

    /// Fills the height field, builds the grid and makes it the mesh of the object's filter.
    void Generate();
    void PopulateNoiseHeightField();
    /// The field value of the grid corner at or below the point (clamped into the grid).
    float GetHeight(float x, float z) const;

    static void RegisterType(engine::TypeBuilder<WaterPlaneGenerator>& builder);
};
