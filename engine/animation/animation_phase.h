#pragma once
// AnimationPhase: the frame's animators phase (between the routines and LateUpdate). Each frame it
// updates every enabled Animator, then steps every enabled clip player (Animation), each in the order
// they were enabled, on scaled frame time. The first animator or player to wake installs the hook;
// Engine::Reset drops it and the next one installs it again. Engine-internal.

namespace engine {

class Animation;
class Animator;

class AnimationPhase {
  public:
    static void Install();
    static bool installed();

    static void Add(Animator* animator);
    static void Remove(Animator* animator);
    static void Add(Animation* player);
    static void Remove(Animation* player);

    /// One animators phase with this frame time (the hook passes Time::deltaTime()).
    static void Run(float deltaTime);
};

}  // namespace engine
