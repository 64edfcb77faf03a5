#include "game/characters/ai_play_animation_behaviour.h"

#include "engine/animation/animator_override_controller.h"
#include "game/characters/loco_anim_params.h"
#include "tavik-common/core/Console/d.h"

void AIPlayAnimationBehaviour::ReplaceAnimationClip(const engine::AnimationClip* from,
                                                    engine::AnimationClip* to, engine::Animator* animator) {
    if (animator == nullptr) return;
    // Rebinding resets every parameter: they are put back afterwards.
    const MecanimParameters saved(animator);
    auto* overrides =
        dynamic_cast<engine::AnimatorOverrideController*>(animator->runtimeAnimatorController());
    if (overrides == nullptr) {
        D::Error("AnimatorController is not an override, must be an override to set new animations",
                 animator);
        return;
    }
    if (from != nullptr && overrides->HasEntry(from->name)) {
        overrides->SetOverride(from->name, to);
        // Assigning the held controller again rebinds the animator to the new clip.
        animator->SetRuntimeAnimatorController(overrides);
    }
    saved.RestoreToAnimator(animator);
}
