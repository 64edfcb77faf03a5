/*
 * Registers the mover family in one flat list, using helpers that take a type and its string name.
 * Records come before the components: first the parts, then the limits, motions and saved record,
 * and finally Mover and the components around it. A record either gets its fields from a function
 * passed here or is registered by name alone. Unlike RegisterMechanismsTypes, this function calls
 * no other registration function for the save layer, although two entries name save types as
 * bases.
 */
#include "game/mechanisms/mover/register_mover_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/save.h"
#include "game/logic/save_data.h"
#include "game/mechanisms/mover/deprecated_mover_handle_glow.h"
#include "game/mechanisms/mover/doortem_glow.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/mover_audio.h"
#include "game/mechanisms/mover/mover_audio_slave.h"
#include "game/mechanisms/mover/mover_character_detector.h"
#include "game/mechanisms/mover/mover_glow.h"
#include "game/mechanisms/mover/mover_glow_audio_slave.h"
#include "game/mechanisms/mover/mover_handle_controller.h"
#include "game/mechanisms/mover/mover_limits.h"
#include "game/mechanisms/mover/mover_motion_info.h"
#include "game/mechanisms/mover/mover_rotator.h"
#include "game/mechanisms/mover/mover_save_data.h"
#include "game/mechanisms/mover/mover_translator.h"
#include "game/mechanisms/mover/snap_motion.h"
#include "game/mechanisms/mover/wobble_motion.h"

void RegisterMoverTypes() {
    RegisterRecord<MoverAudio>("MoverAudio");
    RegisterRecord<MoverGlow>("MoverGlow");
    RegisterRecord<MoverCharacterDetector>("MoverCharacterDetector");
    RegisterRecord<DoortemGlow>("DoortemGlow");
    // Entered ahead of MoverLimits, whose motionType field has this type.
    RegisterEnum<MoverLimits::MotionType>("MoverLimits+MotionType");
    // RegisterLimits in the mechanisms registration lists the same fields under the same strings.
    // A field added to one list belongs in the other too, so that both entry points expose the
    // same record.
    RegisterRecord<MoverLimits>("MoverLimits", [](auto& t) {
        t.Field("motionType", &MoverLimits::motionType)
            .Field("minDisplacement", &MoverLimits::minDisplacement)
            .Field("maxDisplacement", &MoverLimits::maxDisplacement)
            .Field("notchSeparation", &MoverLimits::notchSeparation)
            .Field("translateAxis", &MoverLimits::translateAxis)
            .Field("snapStep", &MoverLimits::snapStep)
            .Field("limitRotation", &MoverLimits::limitRotation)
            .Field("minAngle", &MoverLimits::minAngle)
            .Field("maxAngle", &MoverLimits::maxAngle)
            .Field("rotationAxis", &MoverLimits::rotationAxis)
            .Field("maxAngularVelocity", &MoverLimits::maxAngularVelocity)
            .Field("lockIfCharacterPresent", &MoverLimits::lockIfCharacterPresent)
            .Field("lockIfGearIsLocked", &MoverLimits::lockIfGearIsLocked)
            .Field("showMeshPreview", &MoverLimits::showMeshPreview);
    });
    // No values are passed here; the EnumNames specialization beside SnapMotion holds the names
    // and numbers.
    RegisterEnum<SnapMotion::NotchType>("SnapMotion+NotchType");
    RegisterRecord<SnapMotion>("SnapMotion");
    RegisterRecord<WobbleMotion>("WobbleMotion");
    RegisterRecord<MoverTranslator>("MoverTranslator");
    RegisterRecord<MoverRotator>("MoverRotator");
    RegisterRecord<MoverMotionInfo>("MoverMotionInfo");
    // The second type argument names the base record, which holds the id and path; only the two
    // fields the mover adds are listed.
    RegisterRecord<MoverSaveData, GameLogic::SaveData>("MoverSaveData", [](auto& t) {
        t.Field("currentAngle", &MoverSaveData::currentAngle)
            .Field("currentDisplacement", &MoverSaveData::currentDisplacement);
    });
    // Mover names Save as its base, while the components below are registered without one.
    RegisterComponent<Mover, GameLogic::Save>("Mover");
    RegisterComponent<MoverAudioSlave>("MoverAudioSlave");
    RegisterComponent<MoverGlowAudioSlave>("MoverGlowAudioSlave");
    RegisterComponent<DEPRECATED_MoverHandleGlow>("DEPRECATED_MoverHandleGlow");
    RegisterComponent<MoverHandleController>("MoverHandleController");
}
