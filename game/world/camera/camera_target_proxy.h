#pragma once
// CameraTargetProxy: lets a script that holds this object start the moves of a camera target that
// lives elsewhere. Each routine's first step runs the target's matching move as a nested routine and
// the proxy ends once that move has.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/type_builder.h"
#include "game/world/camera/camera_target.h"

class CameraTargetProxy : public engine::Behaviour {
  public:
    using ZoomLevels = CameraTarget::ZoomLevels;

    engine::Ref<CameraTarget> targetCamera;

    /// Without a target each logs an error line and gives an empty routine, which is finished at once.
    engine::Routine MoveTo(float time, engine::AnimationCurve curve);
    engine::Routine MoveToWithZ(float time, engine::AnimationCurve curve);
    engine::Routine MoveToWithZoom(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel);
    engine::Routine MoveToWithZoomNoRotation(float time, engine::AnimationCurve curve, ZoomLevels zoomLevel);

    static void RegisterType(engine::TypeBuilder<CameraTargetProxy>& builder);

  private:
    /// The target, or null after an error line naming the operation.
    CameraTarget* TargetFor(const char* operation);
    static engine::Routine Relay(engine::Routine move);
};
