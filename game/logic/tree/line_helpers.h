#pragma once
// Small helpers of the tree levels: a line that fades in while a mover rests near one of its notches
// (and out four times faster when it leaves), a line point that follows a transform, and a child that
// cancels its parent's scale.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class LineRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

namespace GameLogic {

class FadeLineRenderer : public engine::Behaviour {
  public:
    engine::Ref<Mover> mover;
    /// Degrees between notches; 0 or less has no notches, so the line never counts as near one.
    int angle = 0;
    float fadeTime = 0.5f;
    float _timeIntoFade = 0.0f;
    /// The line is fading in.
    bool _isFading = false;

    void Update() override;
    /// The line's gradient: its current colour keys, alpha at 0 and at 1.
    void fadeLineRenderer(float alpha);

    /// Within 5 degrees of a notch of the truncated angle.
    static bool NearNotch(float currentAngle, int notchAngle);

    static void RegisterType(engine::TypeBuilder<FadeLineRenderer>& builder);
};

class LineRendererTransform : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> trans;
    /// The point that follows.
    int line = 0;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<LineRendererTransform>& builder);

  private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name scenes store.
class forcescale : public engine::Behaviour {
  public:
    void Update() override;

    static void RegisterType(engine::TypeBuilder<forcescale>& builder) {}
};

}  // namespace GameLogic
