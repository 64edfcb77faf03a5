/*
 * Turns the state of a block's two magnets and its dead flag into sound, particles, animation and
 * a material blend. Update works out the state afresh each frame and reacts when it differs from
 * the stored one, so each effect starts once per change. SetInactive changes the flag, and the
 * next Update picks that up.
 */
#include "game/mechanisms/magnets/swapper_material_changer.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/magnets/fuse_magnet.h"
#include "game/mechanisms/magnets/magnet.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "tavik-common/core/Console/d.h"

using State = SwapperMaterialChanger::SwapperState;

// A held point that has lost power counts as off even while the magnet still refers to it. Fuse
// magnets never count.
bool SwapperMaterialChanger::IsOn(const Magnet* magnet) {
    if (magnet == nullptr || dynamic_cast<const FuseMagnet*>(magnet) != nullptr) return false;
    const MagnetAttachPoint* point = magnet->CurrentAttachPoint();
    return point != nullptr && point->powered;
}

// The order sets the priority: top wins when both magnets are on, and the dead flag shows only
// while neither is. A block marked dead while its top magnet is on stays ActiveTop and becomes
// Dead once that magnet is off.
State SwapperMaterialChanger::CurrentState() const {
    if (IsOn(magnetTop.Get())) return State::ActiveTop;
    if (IsOn(magnetBottom.Get())) return State::ActiveBottom;
    return isDead ? State::Dead : State::Idle;
}

void SwapperMaterialChanger::Update() {
    const State state = CurrentState();
    // With the limit at 1, a frame count of 2 is the first to pass. A change during the silent
    // frames or fast forward is still stored below, so its sound is dropped, not postponed. Dead
    // posts no sound here, while going from top to bottom posts the active event again.
    if (!GameStart::FASTFORWARD && _frameCount > kSwapperSilentFrames && state != _previousState) {
        if (state == State::ActiveTop || state == State::ActiveBottom)
            AudioEventManager::PostEvent(EVENT_ACTIVE, gameObject());
        else if (state == State::Idle)
            AudioEventManager::PostEvent(EVENT_INACTIVE, gameObject());
    }
    if (state != _previousState) {
        switch (state) {
            case State::ActiveTop:
                Activate();
                Blend(materialActiveTop.Get(), durationToActive);
                break;
            case State::ActiveBottom:
                Activate();
                Blend(materialActiveBottom.Get(), durationToActive);
                break;
            case State::Idle:
                // Only a block coming from one of the active states has effects to stop; between
                // Dead and Idle just the material changes.
                if (_previousState != State::Dead && _previousState != State::Invalid) Deactivate();
                Blend(materialIdle.Get(), durationToIdle);
                break;
            case State::Dead:
                // The mirror of the Idle case: from Idle the off animation would play without an
                // on animation before it.
                if (_previousState != State::Idle && _previousState != State::Invalid) Deactivate();
                Blend(materialDead.Get(), durationToDead);
                break;
            // CurrentState never returns this value; the case completes the switch.
            case State::Invalid:
                break;
        }
        // Has to come after the sound and the switch, which both compare against the old state.
        _previousState = state;
    }
    ++_frameCount;
}

void SwapperMaterialChanger::SetInactive(bool isInactive) {
    isDead = isInactive;
    // In fast forward the look is set at once with a blend of zero seconds, without waiting for
    // Update.
    if (GameStart::FASTFORWARD) Blend(isInactive ? materialDead.Get() : materialIdle.Get(), 0.0f);
}

// Particles and animation are each optional. A change from top to bottom comes through here again
// without a Deactivate between.
void SwapperMaterialChanger::Activate() {
    if (engine::ParticleSystem* particles = activeParticle.Get()) particles->Play();
    if (engine::Animation* clips = activeAnimation.Get()) clips->Play(ANIMATION_ON);
}

void SwapperMaterialChanger::Deactivate() {
    if (engine::ParticleSystem* particles = activeParticle.Get()) particles->Stop();
    if (engine::Animation* clips = activeAnimation.Get()) clips->Play(ANIMATION_OFF);
}

// Without the service the state is stored by Update all the same, so the error appears once per
// change and the blend is not repeated later.
void SwapperMaterialChanger::Blend(engine::Material* material, float duration) {
    if (engine::Ref<MaterialBlendService> service = MaterialBlendService::Instance())
        service->BlendMaterial(targetRenderer.Get(), material, duration);
    else
        D::Error("Shader", "SwapperMaterialChanger on", gameObject()->name,
                 "finds no MaterialBlendService in the scene; its look does not change", this);
}

void SwapperMaterialChanger::RegisterType(engine::TypeBuilder<SwapperMaterialChanger>& builder) {
    builder.Field("targetRenderer", &SwapperMaterialChanger::targetRenderer)
        .Field("materialActiveTop", &SwapperMaterialChanger::materialActiveTop)
        .Field("materialActiveBottom", &SwapperMaterialChanger::materialActiveBottom)
        .Field("materialIdle", &SwapperMaterialChanger::materialIdle)
        .Field("materialDead", &SwapperMaterialChanger::materialDead)
        .Field("activeParticle", &SwapperMaterialChanger::activeParticle)
        .Field("activeAnimation", &SwapperMaterialChanger::activeAnimation)
        .Field("durationToActive", &SwapperMaterialChanger::durationToActive)
        .Field("durationToIdle", &SwapperMaterialChanger::durationToIdle)
        .Field("durationToDead", &SwapperMaterialChanger::durationToDead)
        .Field("isDead", &SwapperMaterialChanger::isDead)
        .Field("magnetTop", &SwapperMaterialChanger::magnetTop)
        .Field("magnetBottom", &SwapperMaterialChanger::magnetBottom)
        .Method("SetInactive", &SwapperMaterialChanger::SetInactive, {"isInactive"});
}
