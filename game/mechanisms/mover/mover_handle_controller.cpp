/*
 * Compares a mover's lock state with the remembered handle state and moves the handles when the
 * two disagree. UpdateHandles picks the clip and the sound, StateFor finds the clip in the player,
 * and the pose is then either sampled at once or played with sound. Start must find a mover before
 * the per-frame steps do anything, and the late step counts the frames that hold back early
 * sounds.
 */
#include "game/mechanisms/mover/mover_handle_controller.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void MoverHandleController::Start() {
    if (!mover) {
        const engine::Transform* parent = transform()->parent();
        // Only the direct parent is asked; a mover further up has to be set by hand.
        if (parent != nullptr) mover = engine::Ref<Mover>(parent->gameObject()->GetComponent<Mover>());
    }
    if (!mover) {
        D::Error("Couldn't find mover", this);
        _working = false;
        return;
    }
    _working = true;
    _frameCount = 0;
    // The handles count as open from the beginning, so only a locked mover needs a correction
    // here. Update then finds both states agreeing and plays no closing clip.
    if (mover->Locked()) UpdateHandles(true);
}

void MoverHandleController::Update() {
    if (_working) UpdateHandles(false);
}

void MoverHandleController::LateUpdate() {
    if (_working && _frameCount < kFrameCountLimit) ++_frameCount;
}

void MoverHandleController::UpdateHandles(bool instant) {
    const Mover* watched = mover.Get();
    // When the mover is gone, the handles stay as they are.
    if (watched == nullptr) return;
    const bool locked = watched->Locked();
    const engine::AnimationClip* clip = nullptr;
    const std::string* event = nullptr;
    const char* which = nullptr;
    if (locked && _handlesOpen && handleAnimation) {
        clip = closeAnimationClip.Get();
        // The flag flips before the clip is looked up, so an unset clip is reported once per
        // change and not every frame.
        _handlesOpen = false;
        event = &retractAudioEvent;
        which = "closeAnimationClip";
    } else if (!locked && !_handlesOpen) {
        clip = openAnimationClip.Get();
        _handlesOpen = true;
        event = &expandAudioEvent;
        which = "openAnimationClip";
    } else {
        return;
    }
    engine::AnimationState* state = StateFor(clip, which);
    if (instant) {
        if (state != nullptr) SampleAnimation(*state);
        return;
    }
    if (state != nullptr) PlayAnimation(*state);
    // Outside the state test, so the sound follows the lock even when there is no clip to play.
    PlayAudio(*event);
}

void MoverHandleController::SampleAnimation(engine::AnimationState& state) {
    engine::Animation* player = handleAnimation.Get();
    if (player == nullptr) return;
    player->Play(state.name);
    // Set between Play and Sample so that the pose taken is the clip's last: a clip of 0.5 s is
    // sampled at 0.5.
    state.time = state.length();
    player->Sample();
    // Sampled, not played: the pose is shown and the player stays idle.
    player->Stop(state.name);
}

void MoverHandleController::PlayAnimation(engine::AnimationState& state) {
    engine::Animation* player = handleAnimation.Get();
    if (player == nullptr) return;
    // Opening and closing have clips of their own, so both run forwards at normal speed.
    state.speed = 1.0f;
    player->Play(state.name);
}

void MoverHandleController::PlayAudio(const std::string& event) {
    // The count rises after Update: the first Update sees 0, the second 1, and the third sees 2,
    // the first value above kSilentFrames.
    if (_frameCount > kSilentFrames) AudioEventManager::PostEvent(event, gameObject());
}

engine::AnimationState* MoverHandleController::StateFor(const engine::AnimationClip* clip,
                                                        const char* which) {
    engine::Animation* player = handleAnimation.Get();
    // A missing player gives null without an error line; only an unset clip or one without a state
    // is reported.
    if (player == nullptr) return nullptr;
    engine::AnimationState* state = clip != nullptr ? player->GetState(clip->name) : nullptr;
    if (state == nullptr)
        D::Error("MoverHandleController", gameObject()->name, "cannot move its handles: its", which,
                 clip != nullptr ? "has no state in the handle player" : "is not set",
                 "; the handles change state without a clip.", this);
    return state;
}

void MoverHandleController::RegisterType(engine::TypeBuilder<MoverHandleController>& builder) {
    builder.Field("handleAnimation", &MoverHandleController::handleAnimation)
        .Field("openAnimationClip", &MoverHandleController::openAnimationClip)
        .Field("closeAnimationClip", &MoverHandleController::closeAnimationClip)
        .Field("expandAudioEvent", &MoverHandleController::expandAudioEvent)
        .Field("retractAudioEvent", &MoverHandleController::retractAudioEvent)
        .Field("mover", &MoverHandleController::mover)
        .Method("UpdateHandles", &MoverHandleController::UpdateHandles, {"instant"});
}
