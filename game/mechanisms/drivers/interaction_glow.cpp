/*
 * Raises a glow amount to full or fades it over time, and writes each change into one material
 * copy. The caller owns the amount; InteractionGlow keeps its own and passes it in together with
 * its instantiator.
 */
#include "game/mechanisms/drivers/interaction_glow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/mover/mover_glow.h"

namespace {

void Write(float amount, const MaterialInstantiator* instantiator) {
    static const int glowAmountId = engine::Shader::PropertyToID(InteractiveGlow::GLOW_AMOUNT);
    // The instantiator may be gone or have no copy yet; the amount has still changed, only the
    // write is skipped.
    if (!engine::IsAlive(instantiator)) return;
    if (engine::Material* copy = instantiator->instantiatedMaterial()) copy->SetFloat(glowAmountId, amount);
}

}  // namespace

void SingleCopyGlow::Full(float& amount, const MaterialInstantiator* instantiator) {
    if (amount == 1.0f) return;
    amount = 1.0f;
    Write(amount, instantiator);
}

void SingleCopyGlow::Fade(float& amount, float fadeSpeed, const MaterialInstantiator* instantiator) {
    if (amount == 0.0f) return;
    // With fadeSpeed 2, a 0.1 s frame takes 1 down to 0.8, and a full glow lasts half a second.
    // The max lands exactly on 0, which is written once before the test above stops further
    // writes.
    amount = std::max(0.0f, amount - engine::Time::deltaTime() * fadeSpeed);
    Write(amount, instantiator);
}

void InteractionGlow::Start() {
    if (!_materialInstantiator)
        _materialInstantiator = engine::Ref<MaterialInstantiator>(GetComponent<MaterialInstantiator>());
}

void InteractionGlow::RegisterType(engine::TypeBuilder<InteractionGlow>& builder) {
    builder.Field("_materialInstantiator", &InteractionGlow::_materialInstantiator)
        .Field("fadeSpeed", &InteractionGlow::fadeSpeed)
        .Method("GlowFull", &InteractionGlow::GlowFull)
        .Method("GlowFade", &InteractionGlow::GlowFade);
}
