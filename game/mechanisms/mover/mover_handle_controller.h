#pragma once
// MoverHandleController: folds a mover's handles away while the mover is locked and opens them again
// when it is free, playing the handle's close and open clips and their sounds. A mover locked from the
// start shows closed handles at once and silently; no sound plays in the controller's first two frames.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class MoverHandleController : public engine::Behaviour {
  public:
    /// Late steps after which sounds may play: the first two frames stay silent.
    static constexpr int kSilentFrames = 1;
    /// The late-step count stops here; it is only ever compared with kSilentFrames.
    static constexpr int kFrameCountLimit = 5;

    /// Without a player the handles never close, so they never open either.
    engine::Ref<engine::Animation> handleAnimation;
    /// Found in the player by their names.
    engine::Ref<engine::AnimationClip> openAnimationClip;
    engine::Ref<engine::AnimationClip> closeAnimationClip;
    std::string expandAudioEvent = "handle_default_expand";
    std::string retractAudioEvent = "handle_default_retract";
    /// None: the mover on the parent object, found at the start step.
    engine::Ref<Mover> mover;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Closes the handles of a locked mover, opens those of a free one; instant shows the clip's last
    /// pose at once, without playback or sound.
    void UpdateHandles(bool instant);
    /// The state alone, at its end, posed now; it is left stopped.
    void SampleAnimation(engine::AnimationState& state);
    void PlayAnimation(engine::AnimationState& state);
    /// Posts on this object, once the first two frames have passed.
    void PlayAudio(const std::string& event);

    bool handlesOpen() const { return _handlesOpen; }
    int frameCount() const { return _frameCount; }

    static void RegisterType(engine::TypeBuilder<MoverHandleController>& builder);

  private:
    /// The player's state for the clip, or null with an error line.
    engine::AnimationState* StateFor(const engine::AnimationClip* clip, const char* which);

    bool _handlesOpen = true;
    int _frameCount = 0;
    /// Set by a start step that found a mover; without one the controller does nothing at all.
    bool _working = false;
};
