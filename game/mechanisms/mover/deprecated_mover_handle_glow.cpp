/*
 * Polls a mover each frame and makes the handle glow while it is held. Start fills in the
 * references that were not set, and Update then moves between two states kept in _glowing. The
 * glow level in _glowAmount is worked on by SingleCopyGlow and decides when the fade is over.
 */
#include "game/mechanisms/mover/deprecated_mover_handle_glow.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_MoverHandleGlow::Start() {
    if (!_materialInstantiator)
        _materialInstantiator = engine::Ref<MaterialInstantiator>(GetComponent<MaterialInstantiator>());
    if (!mover) {
        // Looks at the direct parent's object only; a mover further up is not found and has to be
        // set.
        const engine::Transform* parent = transform()->parent();
        if (parent != nullptr) mover = engine::Ref<Mover>(parent->gameObject()->GetComponent<Mover>());
    }
    if (!mover)
        D::Error("DEPRECATED_MoverHandleGlow", gameObject()->name,
                 "found no mover on its parent object; the handle will not glow. Set mover.", this);
}

void DEPRECATED_MoverHandleGlow::Update() {
    const Mover* watched = mover.Get();
    // Without a mover this returns quietly every frame, as Start has already reported it.
    if (watched == nullptr) return;
    // Idle until the mover is held. The frame that first sees the hold sets the glow to full once,
    // and the check below then skips the fade.
    if (!_glowing) {
        if (!watched->IsControlled()) return;
        GlowFull();
        _glowing = true;
    }
    if (watched->IsControlled()) return;
    GlowFade();
    // The flag stays set until the level is exactly 0, so every frame without a hold calls the
    // fade again until then.
    if (_glowAmount == 0.0f) _glowing = false;
}

void DEPRECATED_MoverHandleGlow::GlowFull() {
    SingleCopyGlow::Full(_glowAmount, _materialInstantiator.Get());
}

void DEPRECATED_MoverHandleGlow::GlowFade() {
    SingleCopyGlow::Fade(_glowAmount, fadeSpeed, _materialInstantiator.Get());
}

void DEPRECATED_MoverHandleGlow::RegisterType(engine::TypeBuilder<DEPRECATED_MoverHandleGlow>& builder) {
    builder.Field("mover", &DEPRECATED_MoverHandleGlow::mover)
        .Field("_materialInstantiator", &DEPRECATED_MoverHandleGlow::_materialInstantiator)
        .Field("fadeSpeed", &DEPRECATED_MoverHandleGlow::fadeSpeed)
        .Method("GlowFull", &DEPRECATED_MoverHandleGlow::GlowFull)
        .Method("GlowFade", &DEPRECATED_MoverHandleGlow::GlowFade);
}
