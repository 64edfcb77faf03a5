#pragma once
// AnimatorOverrideController: runs a base AnimatorController with some clips replaced. It holds one
// entry for every clip name its base plays (in the base's state order), each with its replacement or
// none, so whether it "has an entry for a name" is a real question. Entries are made when the base is
// set or the asset loads; a file entry for a name the base does not play is a warning line and dropped.
//
// Changing an entry does not reach animators already bound: they see it after their controller is
// assigned again (which rebinds).

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/runtime_animator_controller.h"
#include "engine/reflect/type_builder.h"

namespace engine {

struct AnimationClipOverride {
    /// Name of the base's clip.
    std::string original;
    /// Null: the original plays.
    Ref<AnimationClip> clip;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
  public:
    bool isOverride() const override { return true; }
    AnimatorController* graphController() const override;
    AnimationClip* ResolveClip(AnimationClip* original) const override;

    AnimatorController* baseController() const;
    /// Makes the entries anew for the base's clips, keeping the replacements of names it still plays.
    void SetBaseController(AnimatorController* controller);

    bool HasEntry(std::string_view originalName) const;
    /// The replacement for the name; null when there is none or no entry.
    AnimationClip* GetOverride(std::string_view originalName) const;
    /// Sets the replacement (null restores the original). False, with a warning line, without an entry.
    bool SetOverride(std::string_view originalName, AnimationClip* clip);
    const std::vector<AnimationClipOverride>& entries() const { return _overrides; }
    /// Entries anew from the base as it stands (after the base was rebuilt in code).
    void RefreshEntries();

    void OnAfterLoad() override { RefreshEntries(); }

    static void RegisterType(TypeBuilder<AnimatorOverrideController>& type);

  private:
    const AnimationClipOverride* Find(std::string_view originalName) const;

    Ref<AnimatorController> _baseController;
    std::vector<AnimationClipOverride> _overrides;
};

}  // namespace engine
