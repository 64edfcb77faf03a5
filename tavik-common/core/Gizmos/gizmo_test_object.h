#pragma once
// GizmoTestObject: shows the gizmo utilities' figures on one object, each behind its flag, for checking
// them by eye in the scene view.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

class GizmoTestObject : public engine::Behaviour {
  public:
    bool showRectangleCenter = false;
    bool showRectangleBottomLeft = false;
    bool showCircle = false;
    bool showCircleSegment = false;
    bool showArrow = false;
    bool showAngle = false;
    bool showCircleArc = false;
    engine::Color color{0.0f, 1.0f, 0.0f, 1.0f};
    int circleSegments = 16;
    float radius = 1.0f;
    /// Degrees.
    float arcAngle = 90.0f;
    float width = 2.0f;
    float height = 2.0f;
    float arrowHeadLength = 0.5f;

    /// The gizmo pass: the flagged figures in the order of the flags' table.
    void OnDrawGizmos();
};
