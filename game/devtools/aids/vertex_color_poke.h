#pragma once
// VertexColorPoke: replaces the object's mesh by a copy of inputMesh with every vertex painted one
// colour (for shaders that read vertex colours).

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"

class VertexColorPoke : public engine::Behaviour {
  public:
    engine::Ref<engine::Mesh> inputMesh;
    engine::Color color = engine::Color(1, 1, 1, 1);
    bool generateButton = false;

    /// Vertices, both texture channels, normals, one colour per vertex, then the triangles; the new
    /// mesh goes to the object's mesh filter. Logged and skipped without an input mesh or a filter.
    void Generate();
};
