/*
 * Follows a chain from clip player to default clip to that clip's state, moves the state to a
 * random time and plays it. Each missing link leaves the next one null, so one test of the state
 * covers them all.
 */
#include "game/mechanisms/objects/animation_start_offset.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "tavik-common/core/Console/d.h"

void AnimationStartOffset::Start() {
    if (!animationComponent) animationComponent = gameObject()->GetComponent<engine::Animation>();
    engine::Animation* player = animationComponent.Get();
    const engine::AnimationClip* clip = player != nullptr ? player->clip() : nullptr;
    engine::AnimationState* state = clip != nullptr ? player->GetState(clip->name) : nullptr;
    if (state == nullptr) {
        // The message names the first link that is missing.
        D::Error("Animation", "AnimationStartOffset on", gameObject()->name,
                 player == nullptr ? "finds no clip player"
                 : clip == nullptr ? "finds no default clip on its clip player"
                                   : "finds no state for its default clip",
                 "; nothing is started", this);
        return;
    }
    // The state is that of the default clip, the one Play() starts without a name. A 2 second clip
    // may begin at 0.7.
    state->time = engine::Random::Range(0.0f, clip->length);
    player->Play();
}

void AnimationStartOffset::RegisterType(engine::TypeBuilder<AnimationStartOffset>& builder) {
    builder.Field("animationComponent", &AnimationStartOffset::animationComponent);
}
