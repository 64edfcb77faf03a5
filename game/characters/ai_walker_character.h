#pragma once
// AIWalkerCharacter: the walking character, as the doors command it: turning toward a transform through
// its face-direction behaviour and playing a one-off clip. Only these commands are declared so far: the
// face calls are kept on the component, and a clip is waited out for its length. The walker work gives
// them their behaviours.

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/characters/ai_character.h"

namespace engine {
class AnimationClip;
}

class AIWalkerCharacter : public AICharacter {
  public:
    /// Runs (true) or finishes (false) the face-direction behaviour.
    void EnableFaceDirection(bool enable) { _faceDirectionEnabled = enable; }
    /// The transform the face-direction behaviour turns the character toward; may be none.
    void SetFaceTransform(engine::Transform* faceTransform) {
        _faceTransform = engine::Ref<engine::Transform>(faceTransform);
    }

    bool faceDirectionEnabled() const { return _faceDirectionEnabled; }
    engine::Transform* faceTransform() const { return _faceTransform.Get(); }

    /// Plays the clip once, returning to idle afterwards when asked; the routine ends when the clip has
    /// played (its length in scaled seconds), at once without a clip, and within its first step under
    /// the replay flag.
    engine::Routine PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion) override;

  private:
    static engine::Routine WaitOutClip(engine::Ref<engine::AnimationClip> clip);

    bool _faceDirectionEnabled = false;
    engine::Ref<engine::Transform> _faceTransform;
};
