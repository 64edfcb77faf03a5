#pragma once
// RuntimeAnimatorController: what an Animator's controller slot holds, either a plain
// AnimatorController or an AnimatorOverrideController that runs a base controller with some of its
// clips replaced.

#include <vector>

#include "engine/assets/scriptable_object.h"

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public ScriptableObject {
  public:
    virtual bool isOverride() const = 0;
    /// The plain controller whose states and transitions run; null when an override has no base.
    virtual AnimatorController* graphController() const = 0;
    /// The clip played where the graph names `original`.
    virtual AnimationClip* ResolveClip(AnimationClip* original) const { return original; }
    /// The distinct clips the controller plays, in state order, replacements applied.
    std::vector<AnimationClip*> animationClips() const;
};

}  // namespace engine
