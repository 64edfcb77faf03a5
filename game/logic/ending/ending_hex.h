#pragma once
// EndingHex: the hex ending's ring around this object. Idle, pieces 1 to n-1 stand around the centre at
// their share of piece 0's offset, each turned 360/n x k degrees about the camera's forward axis. Once
// the logic graph makes the ring ready, the piece held under the finger leads and every other piece is
// laid out from it; a progress clip follows the drawn length and a bookmark plays at the first touch.
// As a sensor it holds once a drag succeeded. The logic graph then gathers the pieces into the centre
// (MoveToCentre) and fades their trails out (FadeHexOut); under the replay flag both jump to their end.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/logic/ending/hex_object.h"
#include "game/logic/sensor.h"

namespace engine {
class Animation;
class AnimationClip;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class EndingHex : public Sensor {
  public:
    /// Whether the ring follows a held piece; cleared by every start step, set by SetReadyForTouch.
    static bool readyForTouch;

    /// The first entry is the reference piece while none is held.
    std::vector<HexObject> hexes;
    /// The piece currently held.
    engine::Ref<engine::Transform> mainHexTransform;
    engine::Ref<engine::Animation> progressMarkerAnimation;
    engine::Ref<engine::AnimationClip> progressMarkerAnimationClip;
    engine::Ref<Bookmark> playBookmarkOnFirstTouch;
    bool _hasPlayedBookmarkOnFirstTouch = false;
    /// Not read.
    bool isTouchEnabled = false;

    void Start() override;
    void Update() override;

    bool AreConditionsMet() override;

    void SetReadyForTouch();
    /// Brings every piece to the centre along the curve over time seconds.
    engine::Routine MoveToCentre(float time, engine::AnimationCurve animationCurve);
    /// Fades every piece's trail ("_MaxAlpha") from 1 to 0 over duration seconds; the curve is not used.
    engine::Routine FadeHexOut(float duration, engine::AnimationCurve animationCurve);

    /// Samples the progress clip at sampleTime seconds onto the animation's object; nothing without a clip.
    void SampleAnimation(engine::Animation* animation, float sampleTime);
    /// Index of the first piece whose transform is the given one, else -1.
    int GetHexObjectIndexOfMainHex(const engine::Transform* transform) const;

    static void RegisterType(engine::TypeBuilder<EndingHex>& builder);

  private:
    static engine::Routine RunMoveToCentre(engine::Ref<EndingHex> self, float time,
                                           engine::AnimationCurve curve);
    static engine::Routine RunFadeHexOut(engine::Ref<EndingHex> self, float duration);

    void LayOutIdleRing(const engine::Vector3& centre, const engine::Vector3& axis);
    void LayOutFromHeldPiece(int held, const engine::Vector3& centre, const engine::Vector3& axis);
    void ApplyAlpha(float alpha);
};

}  // namespace GameLogic
