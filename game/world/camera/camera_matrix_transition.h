#pragma once
// CameraMatrixTransition: blends the game camera's projection between the projection it started with
// and an orthographic or perspective matrix built at start: every frame from the angle of a geared
// mechanism, or over a timed, curve-shaped routine that scene logic starts. The matrix set stays on
// the camera afterwards; nothing here gives the camera back its own projection.

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/matrix4x4.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

class CameraMatrixTransition : public engine::Behaviour {
  public:
    /// Built in the start step from the camera's size and aspect.
    engine::Matrix4x4 orthoMatrix = engine::Matrix4x4::zero;
    engine::Matrix4x4 perspMatrix = engine::Matrix4x4::zero;
    /// The camera's projection when the blend began.
    engine::Matrix4x4 startMatrix = engine::Matrix4x4::zero;
    /// Vertical, degrees.
    float perspectiveFOV = 25.0f;
    /// Near and far clip distances of both built matrices.
    float perspectiveNear = 0.3f;
    float perspectiveFar = 100.0f;
    /// Replaced in the start step by the camera's orthographic size.
    float orthoSize = 13.19933f;
    /// When set, its angle drives a blend from startMatrix TOWARDS orthoMatrix (not perspMatrix) every
    /// frame.
    engine::Ref<Mover> gearedMover;
    /// The last per-frame blend factor, for inspection.
    float testValue = 0.0f;
    float aspectRatio = 0.0f;
    /// The game camera, taken in the start step; none when the scene has no camera service.
    engine::Ref<engine::Camera> cam;

    /// Blends from the current projection to perspMatrix (toPerspective) or orthoMatrix over `time`
    /// seconds along the curve. Ends on the step after the one that passes the end.
    engine::Routine LerpMatrix(bool toPerspective, float time, engine::AnimationCurve animationCurve);

    /// The per-frame blend factor for a mechanism's angle: a fifth of its turns, within 0..1.
    static float BlendForAngle(float degrees);

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<CameraMatrixTransition>& builder);

  private:
    static engine::Routine RunLerp(engine::Ref<CameraMatrixTransition> self, bool toPerspective, float time,
                                   engine::AnimationCurve curve);
};
