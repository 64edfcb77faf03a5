#pragma once
// GizmoUtils: debug shapes (lines, arcs, angles, arrows, rectangles, cubes, a locator cross) drawn with
// the engine's gizmo pass in its current colour and matrix. Directions are normalised to zero at a
// length of 1e-5 or less, so degenerate input draws lines of zero length, never fails. The text
// operations only prepare the shared text style: scene-view text is the editor's.

#include <string_view>

#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Quaternion;
}

class GizmoUtils {
  public:
    static constexpr int defaultFontSize = 11;

    /// Lines from position + r and from position + rotate(angle, normal)(r) to position, r being
    /// radialDir normalised times radius.
    static void DrawAngleLines(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                               float radius, float angle);
    /// An arc of whole-degree steps of floor(360 / numberOfSides), ending exactly at `angle`. Side counts
    /// outside 1..360 give a zero step: nothing is drawn and a warning is logged.
    static void DrawCircleArc(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                              float radius, int numberOfSides, float angle);
    /// DrawCircleArc then DrawAngleLines: a pie slice.
    static void DrawCircleSegment(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                                  float radius, int numberOfSides, float angle);
    /// Fewer than 3 sides: a warning and nothing drawn.
    static void DrawCircle(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                           float radius, int numberOfSides);
    /// Starts from cross(normal, left), or cross(normal, up) when the normal lies along x.
    static void DrawCircle(engine::Vector3 position, engine::Vector3 normal, float radius, int numberOfSides);
    /// Angle lines, a 32-sided arc at radius x arrowRadius and an arrow head at its end, turned by the
    /// angle's sign.
    static void DrawAngle(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                          float radius, float angle, float arrowRadius, float arrowHeadLength);
    /// DrawAngle centred on radialDir: its lines lie at -angle/2 and +angle/2.
    static void DrawCenteredAngle(engine::Vector3 position, engine::Vector3 normal, engine::Vector3 radialDir,
                                  float radius, float angle, float arrowRadius, float arrowHeadLength);
    /// A line and two rays opening back at 45 degrees from `to`.
    static void DrawArrowFromTo(engine::Vector3 from, engine::Vector3 to, engine::Vector3 normal,
                                float arrowHeadLength);
    static void DrawArrowFrom(engine::Vector3 startPoint, engine::Vector3 vector, engine::Vector3 normal,
                              float arrowHeadLength);
    static void DrawArrowTo(engine::Vector3 endPoint, engine::Vector3 vector, engine::Vector3 normal,
                            float arrowHeadLength);
    /// Centred on position, `height` along heightDirection and `width` along cross(normal, heightDirection).
    static void DrawRectangle(engine::Vector3 position, float width, float height, engine::Vector3 normal,
                              engine::Vector3 heightDirection);
    /// From the corner along the two edge vectors.
    static void DrawRectangle(engine::Vector3 bottomLeft, engine::Vector3 width, engine::Vector3 height);
    /// A solid unit cube under the transform; the matrix is restored.
    static void DrawCube(engine::Vector3 position, engine::Vector3 scale, const engine::Quaternion& rotation);
    /// A green cross of `size` and a half-transparent cube of side size/4 in the previous colour, which
    /// is restored.
    static void DrawLocator(engine::Vector3 position, float size);

    /// The shared style set to the colour, size and upper-left alignment.
    static engine::GUIStyle& TextStyleFormat(engine::Color colour, int fontSize);
    /// The pixel size of the text in the shared style at that size (estimated from the font size).
    static engine::Vector2 CalculateStyleSize(std::string_view text, int fontSize);
    static void DrawText(std::string_view text, engine::Vector3 worldPos);
    static void DrawText(std::string_view text, engine::Vector3 worldPos, engine::Color colour, int fontSize);
    static void DrawText(std::string_view text, engine::Vector3 worldPos, const engine::GUIStyle& style);
    static void DrawTextScreenSpace(std::string_view text, engine::Vector2 screenPos);
    static void DrawTextScreenSpace(std::string_view text, engine::Vector2 screenPos, engine::Color colour,
                                    int fontSize);
    static void DrawTextScreenSpace(std::string_view text, engine::Vector2 screenPos,
                                    const engine::GUIStyle& style);

    /// Forwarded to the scene's GizmoUtilsService ("Service is null!" when there is none).
    static void DrawSphere(engine::Vector3 centre, float radius, engine::Color color);
    static void DrawLine(engine::Vector3 from, engine::Vector3 to, engine::Color color);
};
