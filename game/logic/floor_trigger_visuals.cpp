/*
 * Keeps a floor button's material and clip in step with a Trigger. Start looks up the trigger and
 * the clip player and caches the clip names, then poses the button at once. From then on Update
 * compares _isUp, the pose last shown, with the trigger and starts a transition only when they
 * differ. Both paths end in SetMaterial and PlayClip, which do nothing when their renderer or clip
 * player is absent.
 */
#include "game/logic/floor_trigger_visuals.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/logic/trigger.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void FloorTriggerVisuals::Start() {
    _trigger = engine::Ref<Trigger>(gameObject()->GetComponent<Trigger>());
    _animation = engine::Ref<engine::Animation>(gameObject()->GetComponentInChildren<engine::Animation>());
    // Start carries on after the error: without a trigger, Update and ForceUpdateVisualStatus
    // return early and the button keeps the up material set below.
    if (!_trigger)
        D::Error("Logic", "FloorTriggerVisuals needs a Trigger on its object: the button stays as it is",
                 gameObject());
    SetMaterial(upMaterial.Get());
    // A clip that is not assigned leaves an empty name, which PlayClip ignores, so the material
    // still changes without any motion.
    _movingDownAnimName = movingDownAnimation ? movingDownAnimation->name : std::string();
    _movingUpAnimName = movingUpAnimation ? movingUpAnimation->name : std::string();
    // Has to come last, as it reads the trigger, the clip player and both names set above.
    ForceUpdateVisualStatus();
}

void FloorTriggerVisuals::Update() {
    const Trigger* trigger = _trigger.Get();
    if (trigger == nullptr) return;
    // Testing _isUp first makes each change play once; without it the clip would be rewound on
    // every frame the trigger stays on.
    if (_isUp && (trigger->triggered || !trigger->triggerEnabled))
        PlayDownAnimation();
    else if (!_isUp && !trigger->triggered && trigger->triggerEnabled)
        PlayUpAnimation();
}

void FloorTriggerVisuals::ForceUpdateVisualStatus() {
    const Trigger* trigger = _trigger.Get();
    if (trigger == nullptr) return;
    _isUp = !trigger->triggered;
    if (trigger->triggered) {
        SetMaterial(downMaterial.Get());
        PlayClip(_movingDownAnimName, true);
    } else {
        SetMaterial(upMaterial.Get());
        PlayClip(_movingUpAnimName, true);
    }
}

void FloorTriggerVisuals::PlayDownAnimation() {
    _isUp = false;
    SetMaterial(downMaterial.Get());
    PlayClip(_movingDownAnimName, false);
}

void FloorTriggerVisuals::PlayUpAnimation() {
    _isUp = true;
    SetMaterial(upMaterial.Get());
    PlayClip(_movingUpAnimName, false);
}

void FloorTriggerVisuals::SetMaterial(engine::Material* material) {
    if (engine::Renderer* renderer = indicatorRenderer.Get()) renderer->SetSharedMaterial(material);
}

void FloorTriggerVisuals::PlayClip(const std::string& clipName, bool atEnd) {
    engine::Animation* animation = _animation.Get();
    if (animation == nullptr || clipName.empty()) return;
    // The name must match a state of the clip player; if it does not, the pose stays and only a
    // warning is logged.
    engine::AnimationState* state = animation->GetState(clipName);
    if (state == nullptr) {
        D::Warn("Logic", "FloorTriggerVisuals: the clip player has no clip", clipName, gameObject());
        return;
    }
    if (atEnd) {
        // Playing first: a one-shot clip standing at its end would start over.
        animation->Play(clipName);
        state->time = state->length();
        // Applies the end pose now instead of waiting for the player's next update.
        animation->Sample();
    } else {
        // Rewinds first, so a clip that was stopped part way or has already run plays in full.
        state->time = 0.0f;
        animation->Play(clipName);
    }
}

void FloorTriggerVisuals::RegisterType(engine::TypeBuilder<FloorTriggerVisuals>& builder) {
    builder.Field("indicatorRenderer", &FloorTriggerVisuals::indicatorRenderer)
        .Field("buttonPlatform", &FloorTriggerVisuals::buttonPlatform)
        .Field("upMaterial", &FloorTriggerVisuals::upMaterial)
        .Field("downMaterial", &FloorTriggerVisuals::downMaterial)
        .Field("movingDownAnimation", &FloorTriggerVisuals::movingDownAnimation)
        .Field("movingUpAnimation", &FloorTriggerVisuals::movingUpAnimation);
}

}  // namespace GameLogic
