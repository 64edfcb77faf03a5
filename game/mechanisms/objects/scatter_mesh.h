#pragma once
// ScatterMesh: scatters copies of one mesh over another, when an author asks for it, and stores the
// result as the object's mesh. Points fall on the surface's triangles in proportion to their areas,
// uniformly within each; each copy stands along the surface normal there, turned a random whole number
// of degrees about it. The same seed and settings give the same mesh.
//
// Scatter is the editor's button and does nothing while the game plays, which in this engine's player
// is always; editor tools (and tests) call ScatterWithSeed.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Mesh;
template <class T>
class TypeBuilder;
}  // namespace engine

class ScatterMesh : public engine::Behaviour {
  public:
    static constexpr int kDefaultScatterCount = 10;
    static constexpr float kDefaultCopySurfaceNormalWeight = 0.5f;

    engine::Ref<engine::Mesh> surfaceMesh;
    engine::Ref<engine::Mesh> scatterMesh;
    int scatterCount = kDefaultScatterCount;
    float copyScale = 1.0f;
    /// Degrees about the copy's right (x) and up (y) axes, after its turn about the normal.
    engine::Vector2 copyRotation;
    /// How far along the surface normal each copy stands off the surface.
    float displacement = 0.0f;
    /// Above 0, each copy's normals blend from the surface normal (near 0) to their own (1); 0 leaves
    /// them their own.
    float copySurfaceNormalWeight = kDefaultCopySurfaceNormalWeight;
    bool keepSurfaceMesh = true;
    int seed = 0;
    /// Editor switches.
    bool liveUpdate = false;
    bool scatterButton = false;

    /// Only outside play: ScatterWithSeed.
    void Scatter();
    /// Seeds the engine's random sequence with `seed`, scatters the points, then generates the mesh.
    void ScatterWithSeed();
    /// Fills the scattered points and their (unnormalised) surface normals; none, after an error line,
    /// for a surface without triangles or without area.
    void ScatterPoints();
    /// Combines a copy per scattered point (and the surface, with keepSurfaceMesh) into the object's mesh.
    void GenerateMesh();

    const std::vector<engine::Vector3>& scatteredPoints() const { return _scatteredPoints; }
    const std::vector<engine::Vector3>& scatteredNormals() const { return _scatteredNormals; }

    static void RegisterType(engine::TypeBuilder<ScatterMesh>& builder);

  private:
    std::vector<engine::Vector3> _scatteredPoints;
    std::vector<engine::Vector3> _scatteredNormals;
};
