#pragma once
// GizmoUtilsService: the scene service meant to collect spheres and lines from running code for the next
// gizmo pass. In the game its collecting operations do nothing, so its lists stay empty; its gizmo pass
// draws whatever the lists hold and empties them.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "tavik-common/core/General/service.h"

class GizmoUtilsService : public Service<GizmoUtilsService> {
  public:
    struct Sphere {
        engine::Vector3 centre;
        float radius = 0.0f;
        engine::Color color;
    };
    struct Line {
        engine::Vector3 from;
        engine::Vector3 to;
        engine::Color color;
    };

    /// Do nothing: collecting runs only in the editor.
    void DrawSphere(engine::Vector3 centre, float radius, engine::Color color);
    void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color);

    /// The gizmo pass: each sphere solid in its colour, then each line; each list is emptied after.
    void OnDrawGizmos();

    /// Clears the registered instance; run once when the game loads, before the first scene.
    static void RuntimeInitOnLoad();

    const std::vector<Sphere>& spheres() const { return _spheres; }
    const std::vector<Line>& lines() const { return _lines; }

  private:
    std::vector<Sphere> _spheres;
    std::vector<Line> _lines;
};
