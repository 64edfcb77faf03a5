/*
 * Derives helper axes for sliding and turning and draws a mover's range as editor gizmos.
 * DrawLimits picks the slide or the turn drawing by motion type. Both work from the transform as
 * it stands now, so they subtract the current displacement or angle to keep the drawn notches in
 * place while the object moves. Notch walks are bounded by kMaxDrawnNotches, and mesh previews
 * share WithObjectMesh, which owns the temporary mesh for the length of one drawing callback.
 */
#include "game/mechanisms/mover/mover_limits.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "game/devtools/editor_style.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/mechanisms/mover/mechanisms_constants.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Direction counts: an axis and its opposite are 4 apart by this squared measure.
bool SameAxis(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < kAxisEqualSqrDistance;
}

/// A unit direction across the slide axis, for the notch squares: the drag plane's normal where the
/// axis has one, else any perpendicular.
Vector3 AcrossSlideAxisLS(const MoverLimits& limits) {
    const Vector3 normal = limits.GetTranslationPlaneNormalLS();
    if (normal != Vector3::zero) return normal;
    const Vector3 across = Vector3::Cross(limits.translateAxis, Vector3::up);
    // The cross product vanishes when the axis lies along up. For (0, -1, 0) it is zero, so right
    // is used instead and gives (0, 0, 1).
    return across.magnitude() > kPlaneAxisMinLength
               ? across.normalized()
               : Vector3::Cross(limits.translateAxis, Vector3::right).normalized();
}

/// The combined mesh under the mover's object, drawn by `draw`, then freed.
template <class Draw>
void WithObjectMesh(const engine::Transform& moverTransform, Draw&& draw) {
    engine::Mesh* mesh = GizmoExtensions::GetMeshOfGameObject(moverTransform.gameObject());
    if (mesh == nullptr) return;
    // An object whose filters hold no mesh gives an empty one: nothing to preview.
    if (mesh->vertexCount() > 0) {
        engine::GizmoRecorder::SetColor(EditorStyle::Colour::BlueMeshColor);
        draw(*mesh);
    }
    engine::Object::DestroyImmediate(mesh);
}

}  // namespace

Vector3 MoverLimits::GetTranslationPlaneNormalLS() const {
    if (SameAxis(translateAxis, Vector3::right) || SameAxis(translateAxis, Vector3::up))
        return Vector3::forward;
    // Forward would be parallel to this slide, and the drag plane has to contain the slide axis;
    // with up as its normal it does.
    if (SameAxis(translateAxis, Vector3::forward)) return Vector3::up;
    return Vector3::zero;
}

Vector3 MoverLimits::GetPlaneFirstAxisLS() const {
    Vector3 first = Vector3::ProjectOnPlane(Vector3::forward, rotationAxis);
    // Projection removes the part along the axis. For a rotationAxis of (0, 0, 1) nothing of
    // forward is left, while right stays (1, 0, 0).
    if (first.magnitude() <= kPlaneAxisMinLength)
        first = Vector3::ProjectOnPlane(Vector3::right, rotationAxis);
    return first.magnitude() <= kPlaneAxisMinLength ? Vector3::zero : first.normalized();
}

void MoverLimits::DrawLimits(const engine::Transform* moverTransform, float displacement, float currentAngle,
                             bool drawMeshes) const {
    if (!engine::IsAlive(moverTransform)) return;
    const bool meshes = drawMeshes && showMeshPreview;
    if (Cantranslate())
        DrawDragLimits(*moverTransform, displacement, meshes);
    else
        DrawRotateLimits(*moverTransform, currentAngle, meshes);
}

void MoverLimits::DrawDragLimits(const engine::Transform& t, float displacement, bool drawMeshes) const {
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::BlueLink);
    // The object already stands at the current displacement, so the ends are taken relative to it:
    // at displacement 2, limits of -5 and 5 lie at -7 and 3 along the axis.
    const Vector3 minWS = t.TransformPoint(translateAxis * (minDisplacement - displacement));
    const Vector3 maxWS = t.TransformPoint(translateAxis * (maxDisplacement - displacement));
    engine::GizmoRecorder::DrawLine(minWS, maxWS);

    // A spacing that is not a positive number has no notches to draw (and would never end the walk).
    if (notchSeparation > 0.0f && std::isfinite(notchSeparation)) {
        const Vector3 axisWS = t.TransformDirection(translateAxis);
        const Vector3 acrossWS = t.TransformDirection(AcrossSlideAxisLS(*this));
        auto drawNotch = [&](float step) {
            GizmoExtensions::DrawPlane(t.TransformPoint(translateAxis * (step - displacement)), axisWS,
                                       acrossWS, kNotchSquareSize, kNotchSquareSize);
        };
        // Both walks start at displacement 0, not at a limit, because notches are multiples of the
        // spacing from the initial pose. A spacing of 2 with limits of -5 and 5 gives 0, 2, 4 here
        // and 0, -2, -4 below.
        for (int i = 0; i < kMaxDrawnNotches; ++i) {
            const float step = notchSeparation * static_cast<float>(i);
            // The slack keeps a notch that belongs on the limit but comes out slightly past it
            // through rounding.
            if (step > maxDisplacement + kNotchDrawSlack) break;
            drawNotch(step);
        }
        for (int i = 0; i < kMaxDrawnNotches; ++i) {
            const float step = -notchSeparation * static_cast<float>(i);
            if (step < minDisplacement - kNotchDrawSlack) break;
            drawNotch(step);
        }
    }

    if (!drawMeshes) return;
    WithObjectMesh(t, [&](const engine::Mesh& mesh) {
        // The mesh is shifted by the distance from the object's present position, not placed at
        // the limit itself: with the object at x = 2 and the limit at x = -5, the shift is -7.
        engine::GizmoRecorder::DrawMesh(mesh, minWS - t.position(), Quaternion::identity);
        engine::GizmoRecorder::DrawMesh(mesh, maxWS - t.position(), Quaternion::identity);
    });
}

void MoverLimits::DrawRotateLimits(const engine::Transform& t, float currentAngle, bool drawMeshes) const {
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::DarkBlueLink);
    const Vector3 position = t.position();
    // Normalised so that the drawn line has the same length whatever the length of rotationAxis.
    const Vector3 axisWS = t.TransformDirection(rotationAxis).normalized();
    engine::GizmoRecorder::DrawLine(position, position + axisWS * kTurnAxisDrawLength);
    // The start direction becomes the circle's z and the turn axis its y, so a circle drawn in XZ
    // lies across the axis.
    const Quaternion circle = Quaternion::LookRotation(t.TransformDirection(GetPlaneFirstAxisLS()), axisWS);
    GizmoExtensions::DrawExpandingCircleSegmentXZ(position, circle, 0.0f, 360.0f, kTurnCircleRadius);

    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!drawMeshes || !(snapStep > 0.0f) || !std::isfinite(snapStep)) return;
    // Without limits a step of 90 gives 0, 90, 180, 270 and 360, the last lying on the first. With
    // limits, notches count from minAngle, not from 0.
    const float first = limitRotation ? minAngle : 0.0f;
    const float last = limitRotation ? maxAngle : 360.0f;
    WithObjectMesh(t, [&](const engine::Mesh& mesh) {
        for (int i = 0; i < kMaxDrawnNotches; ++i) {
            const float notch = first + snapStep * static_cast<float>(i);
            if (notch > last) break;
            const engine::Matrix4x4 saved = engine::GizmoRecorder::matrix();
            // Applied from right to left: the object's position goes to the origin, the mesh turns
            // there, and it moves back. The mesh already shows the current angle, so at 30 degrees
            // the notch at 90 needs a turn of 60.
            const engine::Matrix4x4 aboutObject =
                engine::Matrix4x4::Translate(position) *
                engine::Matrix4x4::Rotate(Quaternion::AngleAxis(notch - currentAngle, axisWS)) *
                engine::Matrix4x4::Translate(-position);
            engine::GizmoRecorder::SetMatrix(saved * aboutObject);
            engine::GizmoRecorder::DrawMesh(mesh, Vector3::zero, Quaternion::identity);
            // Restored in each pass, or the turns would add up from notch to notch.
            engine::GizmoRecorder::SetMatrix(saved);
        }
    });
}
