#pragma once
// GizmoRecorder: the engine's gizmo pass, the scene-view drawing of an editor. Drawing routines set a
// colour and a matrix and draw lines, rays, cubes, spheres, meshes and icons; the recorder keeps every
// primitive, already in world terms, so tools and tests can read what a gizmo would show. The frame
// loop never draws gizmos; Clear and the engine's reset forget them. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh;

struct GizmoLine {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color colour;
};

/// A sphere, solid or outlined (`wire`), with its centre and radius in world terms; a matrix that
/// scales unevenly is not carried over beyond its effect on the centre.
struct GizmoSphere {
    engine::Vector3 centre;
    float radius = 0.0f;
    engine::Color colour;
    bool wire = false;
};

/// A box: solid, or outlined when `wire` is set. `matrix` places it (the recorder's matrix at the
/// call); centre and size are in that frame. A size with a zero extent stands for a flat rectangle.
struct GizmoBox {
    engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
    engine::Vector3 centre;
    engine::Vector3 size;
    engine::Color colour;
    bool wire = false;
};

/// A mesh drawn under a matrix. The vertex count stands for the mesh, which the drawer may free.
struct GizmoMesh {
    int vertexCount = 0;
    engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
    engine::Color colour;
};

/// An editor icon, named by its image file, drawn at a world point; with allowScaling it shrinks with
/// distance from the view as the editor's icons do.
struct GizmoIcon {
    engine::Vector3 position;
    std::string name;
    bool allowScaling = true;
};

class GizmoRecorder {
  public:
    /// Keeps the drawing colour and matrix as they are when made and puts them back when it goes, so a
    /// drawing routine can set its own without disturbing its caller's.
    class Scope {
      public:
        Scope() : _colour(color()), _matrix(matrix()) {}
        ~Scope() {
            SetColor(_colour);
            SetMatrix(_matrix);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        engine::Color _colour;
        engine::Matrix4x4 _matrix;
    };

    /// The drawing colour; white after Clear.
    static engine::Color color();
    static void SetColor(const engine::Color& colour);
    /// Applied to everything drawn; identity after Clear.
    static const engine::Matrix4x4& matrix();
    static void SetMatrix(const engine::Matrix4x4& matrix);

    static void DrawLine(const engine::Vector3& from, const engine::Vector3& to);
    /// A line from `from` to from + direction.
    static void DrawRay(const engine::Vector3& from, const engine::Vector3& direction);
    static void DrawSphere(const engine::Vector3& centre, float radius);
    static void DrawWireSphere(const engine::Vector3& centre, float radius);
    static void DrawCube(const engine::Vector3& centre, const engine::Vector3& size);
    static void DrawWireCube(const engine::Vector3& centre, const engine::Vector3& size);
    static void DrawMesh(const engine::Mesh& mesh, const engine::Vector3& position,
                         const engine::Quaternion& rotation);
    /// The icon's point goes through the matrix like a line's ends; the colour does not apply.
    static void DrawIcon(const engine::Vector3& position, std::string_view name, bool allowScaling = true);

    static const std::vector<GizmoLine>& lines();
    static const std::vector<GizmoMesh>& meshes();
    static const std::vector<GizmoSphere>& spheres();
    static const std::vector<GizmoBox>& boxes();
    static const std::vector<GizmoIcon>& icons();
    /// Forgets what was drawn and restores the colour and the matrix. The engine's reset does it too.
    static void Clear();
};

}  // namespace engine
