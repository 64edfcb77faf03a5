#pragma once
// KVRMandalaFinalPositionCalculator: keeps its own object at the world point the special chapter's
// mandala comes to rest on: halfway between a point of the top border and a point of the text on screen,
// set a distance in front of the game camera. Move eases the mandala there along a curve, following the
// point while it moves.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class KVRMandalaFinalPositionCalculator : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> _mandalaObject;
    engine::Ref<engine::RectTransform> _topBorder;
    engine::Ref<engine::RectTransform> _text;
    /// Fractions of the rectangles: x along the bottom edge, y up the right edge.
    engine::Vector2 _topBorderOffset{0.0f, 0.0f};
    engine::Vector2 _textOffset{0.0f, 0.0f};
    /// World units along the camera's forward direction from the screen point's world point.
    float _distanceFromCamera = 0.0f;
    /// The share of the way covered at each fraction of Move's time (clamped to 0..1).
    engine::AnimationCurve _moveCurve;

    void Update() override;

    /// The resting point; this object's own position when there is no camera or rectangle (after an
    /// error line).
    engine::Vector3 GetTargetPoint() const;
    /// Eases the mandala from where it stands to this object's position, read again each frame, over
    /// `time` seconds of game time, ending exactly on it; a time of 0 or less places it at once.
    engine::Routine Move(float time);

    /// The point at fraction x along the bottom edge and y up the right edge of a rectangle whose
    /// corners are bottom-left, top-left, top-right, bottom-right.
    static engine::Vector3 GetScreenPoint(const std::array<engine::Vector3, 4>& corners, float xNorm,
                                          float yNorm);

    static void RegisterType(engine::TypeBuilder<KVRMandalaFinalPositionCalculator>& builder);

  private:
    mutable bool _reportedMissing = false;
};
