/*
 * Registers the mover's parts, then the mover itself through RegisterMechanismsTypes, then the
 * behaviours that go with it. The order matters: parts entered first are found by the mover's
 * registration, which then skips its own blocks for them. Animation types are also entered before
 * the mover and the behaviours.
 */
#include "game/mechanisms/mover/register_mover_parts_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/mover/deprecated_mover_handle_glow.h"
#include "game/mechanisms/mover/doortem_glow.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/mover_audio_slave.h"
#include "game/mechanisms/mover/mover_glow_audio_slave.h"
#include "game/mechanisms/mover/mover_handle_controller.h"
#include "game/mechanisms/mover/register_mechanisms_types.h"

namespace {

using engine::Unregistered;

/// A record whose fields its own RegisterType lists.
/// The parts the mover and the totem hold by value; first, so the mover's registration finds them whole.
void RegisterOwnedParts() {
    RegisterRecord<MoverAudio>("MoverAudio");
    RegisterRecord<MoverGlow>("MoverGlow");
    RegisterRecord<MoverCharacterDetector>("MoverCharacterDetector");
    // RegisterMechanismsTypes has no block for DoortemGlow, unlike the three parts above, so this
    // entry point does not get it from there.
    RegisterRecord<DoortemGlow>("DoortemGlow");
}

}  // namespace

void RegisterMoverPartsTypes() {
    RegisterOwnedParts();
    engine::RegisterAnimationTypes();
    // Brings in the save layer, limits, motion records, Mover and GearDriver, so none of them is
    // repeated here.
    RegisterMechanismsTypes();
    RegisterBehaviour<MaterialInstantiator>("MaterialInstantiator");
    RegisterBehaviour<MoverAudioSlave>("MoverAudioSlave");
    RegisterBehaviour<MoverGlowAudioSlave>("MoverGlowAudioSlave");
    RegisterBehaviour<InteractionGlow>("InteractionGlow");
    RegisterBehaviour<DEPRECATED_MoverHandleGlow>("DEPRECATED_MoverHandleGlow");
    RegisterBehaviour<MoverHandleController>("MoverHandleController");
}
