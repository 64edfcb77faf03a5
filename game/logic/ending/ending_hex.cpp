/*
 * Places the ring's pieces every frame from absolute positions, so no error builds up between
 * frames. Two shared flags steer Update: until readyForTouch is set it runs the idle layout, and
 * once TouchHex::hexHasHappened is set it stops moving pieces. MoveToCentre relies on that order,
 * because a layout still running would overwrite the positions its routine writes. Both routines
 * work on a weakly assumed target: they check their reference to the ending after each yield and
 * stop when it is gone.
 */
#include "game/logic/ending/ending_hex.h"

#include <algorithm>
#include <cstddef>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/trail_renderer.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/ending/touch_hex.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

namespace {

/// The axis the ring turns about: the main camera's forward, or the world's without a camera.
engine::Vector3 RingAxis() {
    const engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->transform()->forward() : engine::Vector3::forward;
}

/// Places piece at centre + offset, turned about the centre by degrees around axis, unrotated.
void PlacePiece(engine::Transform& piece, const engine::Vector3& centre, const engine::Vector3& offset,
                const engine::Vector3& axis, float degrees) {
    // The offset has to be in place before the turn, because RotateAround starts from the current
    // position. Resetting the rotation last drops any turn the piece itself picked up on the way.
    piece.SetPosition(centre + offset);
    piece.RotateAround(centre, axis, degrees);
    piece.SetRotation(engine::Quaternion::identity);
}

}  // namespace

bool EndingHex::readyForTouch = false;

void EndingHex::Start() {
    // The flag is static, so it is shared by all endings and would otherwise carry over from an
    // earlier scene.
    readyForTouch = false;
    if (progressMarkerAnimation) SampleAnimation(progressMarkerAnimation.Get(), 0.0f);
}

void EndingHex::Update() {
    const engine::Vector3 centre = transform()->position();
    const engine::Vector3 axis = RingAxis();
    if (!readyForTouch) {
        LayOutIdleRing(centre, axis);
        return;
    }
    // Sampled before the check for a held piece, so the marker keeps showing the drawn length
    // after the finger lifts. The clamped length is used directly as seconds: a drawn length of
    // 0.25 samples the clip at 0.25 s, and 3 samples it at 1 s.
    if (progressMarkerAnimation)
        SampleAnimation(progressMarkerAnimation.Get(),
                        std::clamp(TouchHex::normalizedDrawnLength, 0.0f, 1.0f));
    TouchHex* active = TouchHex::activeTouchHex.Get();
    // Leaving the pieces alone after a successful drag lets the gather routine move them without
    // Update pulling them back.
    if (TouchHex::hexHasHappened || active == nullptr) return;

    // Not cleared on release, so between drags it still names the last piece held.
    mainHexTransform = active->transform();
    if (!_hasPlayedBookmarkOnFirstTouch) {
        if (playBookmarkOnFirstTouch) {
            if (const engine::Ref<SequencerService> sequencer = SequencerService::Instance())
                sequencer->PlayFromBookmark(playBookmarkOnFirstTouch.Get());
        }
        // Set even when no bookmark or sequencer was there to play, so the first held frame is the
        // only chance. A touch that begins and ends between two updates does not use it up.
        _hasPlayedBookmarkOnFirstTouch = true;
    }
    // A held piece outside the ring has no place to lead it from: the ring stays as it is.
    const int held = GetHexObjectIndexOfMainHex(mainHexTransform.Get());
    if (held < 0) return;
    LayOutFromHeldPiece(held, centre, axis);
}

void EndingHex::LayOutIdleRing(const engine::Vector3& centre, const engine::Vector3& axis) {
    const std::size_t n = hexes.size();
    if (n == 0 || !hexes[0].hexTransform) return;
    const engine::Vector3 reference = hexes[0].hexTransform->position() - centre;
    // Piece 0 is only measured, not moved. An empty entry still counts in n, so it leaves a gap
    // and the others keep their angles.
    for (std::size_t k = 1; k < n; ++k) {
        engine::Transform* piece = hexes[k].hexTransform.Get();
        if (piece == nullptr) continue;
        // With four pieces at distances 1, 0.5, 2 and 1, piece 1 stands at half the reference
        // offset at 90 degrees, while piece 2 is cut to the full offset at 180.
        const float share = std::clamp(hexes[k].distanceFromCenter, 0.0f, 1.0f);
        PlacePiece(*piece, centre, reference * share, axis,
                   360.0f / static_cast<float>(n) * static_cast<float>(k));
    }
}

void EndingHex::LayOutFromHeldPiece(int held, const engine::Vector3& centre, const engine::Vector3& axis) {
    const std::size_t n = hexes.size();
    const HexObject& lead = hexes[static_cast<std::size_t>(held)];
    // A lead at the centre gives no ratio: the others keep their places until it moves out.
    if (lead.distanceFromCenter == 0.0f) return;
    const engine::Vector3 offset = lead.hexTransform->position() - centre;
    for (std::size_t i = 1; i < n; ++i) {
        // Counting starts at the lead and wraps round: with four pieces and piece 2 held, i = 1,
        // 2, 3 gives pieces 3, 0 and 1 at 90, 180 and 270 degrees.
        const std::size_t k = (static_cast<std::size_t>(held) + i) % n;
        engine::Transform* piece = hexes[k].hexTransform.Get();
        if (piece == nullptr) continue;
        // The ratio is not clamped, unlike in the idle ring: a lead at distance 2 puts a piece at
        // distance 0.5 on a quarter of its offset, and with the roles swapped on four times it.
        PlacePiece(*piece, centre, offset * (hexes[k].distanceFromCenter / lead.distanceFromCenter), axis,
                   360.0f / static_cast<float>(n) * static_cast<float>(i));
    }
}

bool EndingHex::AreConditionsMet() {
    return TouchHex::hexHasHappened;
}

void EndingHex::SetReadyForTouch() {
    readyForTouch = true;
}

void EndingHex::SampleAnimation(engine::Animation* animation, float sampleTime) {
    if (!progressMarkerAnimationClip || animation == nullptr) return;
    progressMarkerAnimationClip->SampleAnimation(animation->gameObject(), sampleTime);
}

int EndingHex::GetHexObjectIndexOfMainHex(const engine::Transform* transform) const {
    // The null test keeps a null argument from matching an entry whose transform is empty. A
    // result of 0 or more therefore means a live transform, which LayOutFromHeldPiece dereferences
    // unchecked.
    for (std::size_t i = 0; i < hexes.size(); ++i)
        if (transform != nullptr && hexes[i].hexTransform.Get() == transform) return static_cast<int>(i);
    return -1;
}

engine::Routine EndingHex::MoveToCentre(float time, engine::AnimationCurve animationCurve) {
    // The routine is static and takes a reference instead of using this, so it can notice between
    // frames that the ending has gone.
    return RunMoveToCentre(engine::Ref<EndingHex>(this), time, std::move(animationCurve));
}

engine::Routine EndingHex::FadeHexOut(float duration, engine::AnimationCurve animationCurve) {
    return RunFadeHexOut(engine::Ref<EndingHex>(this), duration);
}

engine::Routine EndingHex::RunMoveToCentre(engine::Ref<EndingHex> self, float time,
                                           engine::AnimationCurve curve) {
    EndingHex* ending = self.Get();
    if (ending == nullptr) co_return;
    const engine::Vector3 centre = ending->transform()->position();
    // Start positions are captured once, so each step blends from where the piece stood at the
    // beginning and not from its last position. Pieces added to the ring later are not gathered.
    std::vector<engine::Ref<engine::Transform>> pieces;
    std::vector<engine::Vector3> from;
    for (const HexObject& hex : ending->hexes) {
        if (!hex.hexTransform) continue;
        pieces.push_back(hex.hexTransform);
        from.push_back(hex.hexTransform->position());
    }
    const auto place = [&](float v) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (engine::Transform* piece = pieces[i].Get())
                piece->SetPosition(from[i] + (centre - from[i]) * v);
    };
    // A replay must leave the pieces where the end of the move would.
    if (GameStart::FASTFORWARD) {
        place(std::clamp(curve.Evaluate(1.0f), 0.0f, 1.0f));
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        // The step runs before the yield, so the first move happens as soon as the routine starts.
        // With a time of 4/60 s and frames of 1/60 s, elapsed goes 0.25, 0.5, 0.75, 1.
        elapsed += engine::Time::deltaTime() / time;
        place(std::clamp(curve.Evaluate(elapsed), 0.0f, 1.0f));
        co_yield nullptr;
        // The ending may have been destroyed while the routine was suspended.
        if (!self) co_return;
    }
}

engine::Routine EndingHex::RunFadeHexOut(engine::Ref<EndingHex> self, float duration) {
    if (!self) co_return;
    if (GameStart::FASTFORWARD) {
        self->ApplyAlpha(0.0f);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        elapsed += engine::Time::deltaTime() / duration;
        // Clamping makes the last step land on exactly 0 even when elapsed overshoots 1. With a
        // duration of 2/60 s and frames of 1/60 s, alpha is 0.5 and then 0.
        self->ApplyAlpha(1.0f - std::clamp(elapsed, 0.0f, 1.0f));
        co_yield nullptr;
        if (!self) co_return;
    }
}

void EndingHex::ApplyAlpha(float alpha) {
    static const int kMaxAlpha = engine::Shader::PropertyToID("_MaxAlpha");
    for (const HexObject& hex : hexes)
        if (engine::TrailRenderer* trail = hex.hexRenderer.Get())
            if (engine::Material* own = trail->material()) own->SetFloat(kMaxAlpha, alpha);
}

void EndingHex::RegisterType(engine::TypeBuilder<EndingHex>& builder) {
    // A function-local static is initialised once, so registering the type again does not add a
    // second reset hook.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { readyForTouch = false; });
        return true;
    }();
    (void)hooked;
    builder.Field("hexes", &EndingHex::hexes)
        .Field("mainHexTransform", &EndingHex::mainHexTransform)
        .Field("progressMarkerAnimation", &EndingHex::progressMarkerAnimation)
        .Field("progressMarkerAnimationClip", &EndingHex::progressMarkerAnimationClip)
        .Field("playBookmarkOnFirstTouch", &EndingHex::playBookmarkOnFirstTouch)
        .Field("_hasPlayedBookmarkOnFirstTouch", &EndingHex::_hasPlayedBookmarkOnFirstTouch)
        .Field("isTouchEnabled", &EndingHex::isTouchEnabled)
        .Method("SetReadyForTouch", &EndingHex::SetReadyForTouch)
        .Method("MoveToCentre", &EndingHex::MoveToCentre, {"time", "animationCurve"})
        .Method("FadeHexOut", &EndingHex::FadeHexOut, {"duration", "animationCurve"});
}

}  // namespace GameLogic
