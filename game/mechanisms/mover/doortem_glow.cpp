/*
 * Connects the glow inherited from InteractiveGlow to a totem, which supplies both the fallback
 * root for the material search and the held state.
 */
#include "game/mechanisms/mover/doortem_glow.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/totem_character.h"

// The totem is stored first, because making the copies may fall back to its transform.
void DoortemGlow::Initialise(TotemCharacter* doortem) {
    _doortem = engine::Ref<TotemCharacter>(doortem);
    if (enabled) InstantiateGlowMaterials();
}

void DoortemGlow::InstantiateGlowMaterials() {
    engine::Transform* root = transformToSearch.Get();
    // A set transformToSearch wins over the totem; with neither, no copies are made.
    if (root == nullptr) {
        TotemCharacter* totem = _doortem.Get();
        if (totem == nullptr) return;
        root = totem->transform();
    }
    SearchRoot(*root);
}

void DoortemGlow::Tick() {
    const TotemCharacter* totem = _doortem.Get();
    // A missing totem counts as not held, so the glow is still ticked.
    TickHeld(totem != nullptr && totem->touched);
}

void DoortemGlow::RegisterType(engine::TypeBuilder<DoortemGlow>& builder) {
    builder.Field("enabled", &DoortemGlow::enabled)
        .Field("fadeSpeed", &DoortemGlow::fadeSpeed)
        .Field("transformToSearch", &DoortemGlow::transformToSearch);
}
