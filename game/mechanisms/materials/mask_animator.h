#pragma once
// MaskAnimator: drives the float "_Radius" of a mesh renderer's own material, at once (SetRadius) or
// along a curve over a duration (GoToRadius, a routine for the caller to run). Scene logic calls both
// by name. The current radius is kept between routines; two routines running at once both write it
// every frame, the later-stepped one last.
//
// GoToRadius is lazy: nothing happens until its first step. Under the replay flag, or with a duration
// of 0, that first step sets the destination and ends the routine.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaskAnimator : public engine::Behaviour {
  public:
    static constexpr const char* kRadiusProperty = "_Radius";

    engine::Ref<engine::MeshRenderer> meshRenderer;

    float currentRadius() const { return _currentRadius; }

    /// Remembers the radius and writes it; without a renderer only the radius is remembered (logged once).
    void SetRadius(float radius);
    /// From the current radius to destRadius; the curve's value is clamped to 0..1, so a curve that
    /// overshoots never carries the radius past the destination.
    engine::Routine GoToRadius(engine::AnimationCurve animCurve, float destRadius, float duration);

    static void RegisterType(engine::TypeBuilder<MaskAnimator>& builder);

  private:
    float _currentRadius = 1.0f;
    bool _reportedMissing = false;
};
