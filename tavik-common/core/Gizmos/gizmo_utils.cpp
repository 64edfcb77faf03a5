/*
 * Turns debug figures into calls on the engine's gizmo recorder. Larger figures are built from
 * smaller ones: circles, pie slices and angles go through DrawCircleArc, pie slices and angles add
 * DrawAngleLines, and the arrow variants reduce to DrawArrowFromTo. DrawCube changes the
 * recorder's matrix and DrawLocator its colour, and both put the old value back before returning.
 * The text methods work on one shared style, while the coloured DrawSphere and DrawLine hand their
 * arguments to GizmoUtilsService.
 */
#include "tavik-common/core/Gizmos/gizmo_utils.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/ui/text_generator.h"
#include "tavik-common/core/Gizmos/gizmo_utils_service.h"

namespace {

using engine::GizmoRecorder;
using engine::Quaternion;
using engine::Vector3;

/// At or below this length a vector gives no direction.
constexpr float kNoDirectionLength = 1e-5f;
/// The second start direction of DrawCircle is taken when the first is shorter than this, squared.
constexpr float kNoDirectionSqr = 1e-10f;
// Gives DrawAngle's arc a step of 360 / 32 = 11 whole degrees.
constexpr int kAngleArcSides = 32;
constexpr float kArrowHeadTurnDegrees = 45.0f;
constexpr engine::Color kLocatorColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kLocatorCubeFraction = 0.25f;
constexpr float kLocatorCubeAlpha = 0.5f;
constexpr Vector3 kLeft{-1.0f, 0.0f, 0.0f};

Vector3 Normalise(const Vector3& v) {
    const float length = v.magnitude();
    return length <= kNoDirectionLength ? Vector3::zero : v / length;
}

Vector3 Rotate(float degrees, const Vector3& axis, const Vector3& v) {
    return Quaternion::AngleAxis(degrees, axis) * v;
}

engine::GUIStyle& SharedStyle() {
    static engine::GUIStyle style;
    return style;
}

}  // namespace

void GizmoUtils::DrawAngleLines(Vector3 position, Vector3 normal, Vector3 radialDir, float radius,
                                float angle) {
    const Vector3 r = Normalise(radialDir) * radius;
    GizmoRecorder::DrawLine(position + r, position);
    GizmoRecorder::DrawLine(position + Rotate(angle, normal, r), position);
}

// Steps round in whole degrees, then closes the gap to the exact angle with one more line. For 16
// sides and 90 degrees the step is 360 / 16 = 22 and count is floor(90 / 22) = 4, so the loop
// reaches 88 degrees and the last line covers the remaining 2. A full circle of 16 sides takes 17
// lines: 16 steps to 352 and one to 360.
void GizmoUtils::DrawCircleArc(Vector3 position, Vector3 normal, Vector3 radialDir, float radius,
                               int numberOfSides, float angle) {
    // floor(360 / sides) is 0 past 360 sides, and 0 sides cannot divide: both would step forever.
    const int step = numberOfSides > 0 ? 360 / numberOfSides : 0;
    if (step <= 0) {
        engine::Log::Warning("GizmoUtils.DrawCircleArc: " + std::to_string(numberOfSides) +
                             " sides give no whole-degree step; nothing is drawn");
        return;
    }
    const Vector3 axis = Normalise(normal);
    const Vector3 r = Normalise(radialDir) * radius;
    const int count = static_cast<int>(std::floor(angle / static_cast<float>(step)));
    Vector3 previous = position + r;
    for (int i = 1; i <= count; ++i) {
        // Turned from the start vector rather than from the previous point, so rounding errors do
        // not add up along the arc.
        const Vector3 next = position + Rotate(static_cast<float>(step * i), axis, r);
        GizmoRecorder::DrawLine(previous, next);
        previous = next;
    }
    GizmoRecorder::DrawLine(previous, position + Rotate(angle, axis, r));
}

void GizmoUtils::DrawCircleSegment(Vector3 position, Vector3 normal, Vector3 radialDir, float radius,
                                   int numberOfSides, float angle) {
    DrawCircleArc(position, normal, radialDir, radius, numberOfSides, angle);
    DrawAngleLines(position, normal, radialDir, radius, angle);
}

void GizmoUtils::DrawCircle(Vector3 position, Vector3 normal, Vector3 radialDir, float radius,
                            int numberOfSides) {
    // Stricter than DrawCircleArc, which accepts 1 or 2 sides; counts above 360 pass here and are
    // refused there.
    if (numberOfSides < 3) {
        engine::Log::Warning("Attempt to call DrawCircle with less than 2 sides.");
        return;
    }
    DrawCircleArc(position, normal, radialDir, radius, numberOfSides, 360.0f);
}

void GizmoUtils::DrawCircle(Vector3 position, Vector3 normal, float radius, int numberOfSides) {
    // A normal along x is parallel to left and makes this cross product zero, hence the fallback:
    // for (1, 0, 0) it gives (0, 0, 1). Normalise returns zero or a unit vector, so the squared
    // test amounts to a check for zero.
    Vector3 radialDir = Normalise(Vector3::Cross(normal, kLeft));
    if (radialDir.sqrMagnitude() < kNoDirectionSqr)
        radialDir = Normalise(Vector3::Cross(normal, Vector3::up));
    DrawCircle(position, normal, radialDir, radius, numberOfSides);
}

void GizmoUtils::DrawAngle(Vector3 position, Vector3 normal, Vector3 radialDir, float radius, float angle,
                           float arrowRadius, float arrowHeadLength) {
    DrawAngleLines(position, normal, radialDir, radius, angle);
    DrawCircleArc(position, normal, radialDir, radius * arrowRadius, kAngleArcSides, angle);
    // Uses the arc's own reduced radius, so the tip lies on the arc: radius 2 and arrowRadius 0.3
    // put it 0.6 from position.
    const Vector3 tip = position + Rotate(angle, normal, Normalise(radialDir) * radius * arrowRadius);
    const Vector3 d = Normalise(tip - position);
    const float sign = angle >= 0.0f ? 1.0f : -1.0f;
    // cross(normal, d) is the tangent at the tip, and the sign reverses it for a negative angle.
    // It is not normalised, so the head has its full length only when normal is a unit vector
    // perpendicular to radialDir.
    const Vector3 head = Rotate(kArrowHeadTurnDegrees, normal, Vector3::Cross(normal, d) * sign);
    GizmoRecorder::DrawLine(tip, tip + head * (radius * arrowHeadLength));
}

void GizmoUtils::DrawCenteredAngle(Vector3 position, Vector3 normal, Vector3 radialDir, float radius,
                                   float angle, float arrowRadius, float arrowHeadLength) {
    // DrawAngle sweeps from its start direction, so turning that back by half centres the sweep:
    // 90 degrees runs from -45 to +45.
    DrawAngle(position, normal, Rotate(-angle / 2.0f, normal, radialDir), radius, angle, arrowRadius,
              arrowHeadLength);
}

void GizmoUtils::DrawArrowFromTo(Vector3 from, Vector3 to, Vector3 normal, float arrowHeadLength) {
    const Vector3 d = Normalise(to - from);
    // The sideways direction, perpendicular to both the line and the normal. If those two are
    // parallel, s is zero and both rays lie back along the line.
    const Vector3 s = Normalise(Vector3::Cross(normal, d));
    GizmoRecorder::DrawLine(from, to);
    // s and d are perpendicular unit vectors, so s - d is sqrt(2) long: an arrowHeadLength of 0.5
    // gives rays of about 0.71.
    GizmoRecorder::DrawRay(to, (s - d) * arrowHeadLength);
    GizmoRecorder::DrawRay(to, (-s - d) * arrowHeadLength);
}

void GizmoUtils::DrawArrowFrom(Vector3 startPoint, Vector3 vector, Vector3 normal, float arrowHeadLength) {
    DrawArrowFromTo(startPoint, startPoint + vector, normal, arrowHeadLength);
}

void GizmoUtils::DrawArrowTo(Vector3 endPoint, Vector3 vector, Vector3 normal, float arrowHeadLength) {
    DrawArrowFromTo(endPoint - vector, endPoint, normal, arrowHeadLength);
}

void GizmoUtils::DrawRectangle(Vector3 position, float width, float height, Vector3 normal,
                               Vector3 heightDirection) {
    const Vector3 h = Normalise(heightDirection) * (height / 2.0f);
    // The cross product of two unit vectors has length 1 only when they are perpendicular; at
    // another angle the drawn width shrinks by its sine.
    const Vector3 w = Vector3::Cross(Normalise(normal), Normalise(heightDirection)) * (width / 2.0f);
    const Vector3 corners[4] = {position - w + h, position + w + h, position + w - h, position - w - h};
    for (int i = 0; i < 4; ++i) GizmoRecorder::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmoUtils::DrawRectangle(Vector3 bottomLeft, Vector3 width, Vector3 height) {
    const Vector3 corners[4] = {bottomLeft, bottomLeft + width, bottomLeft + width + height,
                                bottomLeft + height};
    for (int i = 0; i < 4; ++i) GizmoRecorder::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmoUtils::DrawCube(Vector3 position, Vector3 scale, const Quaternion& rotation) {
    const engine::Matrix4x4 before = GizmoRecorder::matrix();
    // Multiplying onto the current matrix places the cube in the caller's space instead of
    // replacing that space.
    GizmoRecorder::SetMatrix(before * engine::Matrix4x4::TRS(position, rotation, scale));
    GizmoRecorder::DrawCube(Vector3::zero, Vector3::one);
    GizmoRecorder::SetMatrix(before);
}

void GizmoUtils::DrawLocator(Vector3 position, float size) {
    const engine::Color previous = GizmoRecorder::color();
    GizmoRecorder::SetColor(kLocatorColour);
    const float half = size / 2.0f;
    GizmoRecorder::DrawLine(position - Vector3::up * half, position + Vector3::up * half);
    GizmoRecorder::DrawLine(position - Vector3::right * half, position + Vector3::right * half);
    // Only the alpha is replaced, so the cube keeps the caller's red, green and blue. For size 2
    // the arms reach 1 each way and the cube's side is 0.5.
    engine::Color faded = previous;
    faded.a = kLocatorCubeAlpha;
    GizmoRecorder::SetColor(faded);
    const float side = size * kLocatorCubeFraction;
    GizmoRecorder::DrawCube(position, Vector3(side, side, side));
    GizmoRecorder::SetColor(previous);
}

// Returns the shared style itself, so the next call overwrites what this one set. Fields not
// assigned here, such as fontStyle, keep their earlier values.
engine::GUIStyle& GizmoUtils::TextStyleFormat(engine::Color colour, int fontSize) {
    engine::GUIStyle& style = SharedStyle();
    style.normal.textColor = colour;
    style.fontSize = fontSize;
    style.alignment = engine::TextAnchor::UpperLeft;
    return style;
}

engine::Vector2 GizmoUtils::CalculateStyleSize(std::string_view text, int fontSize) {
    // Measuring goes through the shared style too, and leaves it white and at this font size.
    const engine::GUIStyle& style = TextStyleFormat(engine::Color(1.0f, 1.0f, 1.0f, 1.0f), fontSize);
    engine::TextGenerationSettings settings;
    settings.fontSize = style.fontSize;
    settings.fontStyle = style.fontStyle;
    settings.alignment = style.alignment;
    settings.wrap = false;
    settings.truncateVertically = false;
    engine::TextGenerator generator;
    const float width = generator.PreferredWidth(text, settings);
    return {width, generator.PreferredHeight(text, settings, width)};
}

void GizmoUtils::DrawText(std::string_view, Vector3) {
    TextStyleFormat(GizmoRecorder::color(), defaultFontSize);
}

void GizmoUtils::DrawText(std::string_view, Vector3, engine::Color colour, int fontSize) {
    TextStyleFormat(colour, fontSize);
}

void GizmoUtils::DrawText(std::string_view, Vector3, const engine::GUIStyle&) {}

void GizmoUtils::DrawTextScreenSpace(std::string_view, engine::Vector2) {
    TextStyleFormat(GizmoRecorder::color(), defaultFontSize);
}

void GizmoUtils::DrawTextScreenSpace(std::string_view, engine::Vector2, engine::Color colour, int fontSize) {
    TextStyleFormat(colour, fontSize);
}

void GizmoUtils::DrawTextScreenSpace(std::string_view, engine::Vector2, const engine::GUIStyle&) {}

// Without a service instance the call is dropped.
void GizmoUtils::DrawSphere(Vector3 centre, float radius, engine::Color color) {
    if (GizmoUtilsService* service = GizmoUtilsService::Instance().Get())
        service->DrawSphere(centre, radius, color);
}

void GizmoUtils::DrawLine(Vector3 from, Vector3 to, engine::Color color) {
    if (GizmoUtilsService* service = GizmoUtilsService::Instance().Get()) service->DrawLine(from, to, color);
}
