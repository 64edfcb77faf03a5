/*
 * Enters the mover, the records it is built from and the gear driver in the type registry, under
 * the strings that data uses for them. The entry point first registers the save layer, then the
 * limits, the motion records and the mover's parts, and last the two behaviours that rest on them.
 * Registrations written out here are wrapped in an Unregistered test, so a type already entered by
 * another route keeps its first registration.
 */
#include "game/mechanisms/mover/register_mechanisms_types.h"

#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/logic/save.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/mechanisms/mover/mover.h"

namespace {

using engine::Unregistered;

/// A record whose fields its own RegisterType lists.
void RegisterLimits() {
    using engine::TypeRegistry;
    // The strings and numbers here are the stored form of the enum, so a renumbered enumerator has
    // to be changed here as well.
    if (Unregistered<MoverLimits::MotionType>())
        TypeRegistry::RegisterEnum<MoverLimits::MotionType>("MoverLimits+MotionType", kGameModule,
                                                            {{"Translate", 0}, {"Rotate", 1}});
    if (Unregistered<MoverLimits>())
        TypeRegistry::Register<MoverLimits>("MoverLimits", kGameModule)
            .Field("motionType", &MoverLimits::motionType)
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
}

// The two motions come before MoverTranslator, which exposes one of each as a field.
void RegisterMotion() {
    using engine::TypeRegistry;
    if (Unregistered<SnapMotion::NotchType>())
        TypeRegistry::RegisterEnum<SnapMotion::NotchType>("SnapMotion+NotchType", kGameModule,
                                                          {{"Bounce", 0}, {"Magnet", 1}, {"Ratchet", 2}});
    RegisterRecord<SnapMotion>("SnapMotion");
    RegisterRecord<WobbleMotion>("WobbleMotion");
    RegisterRecord<MoverTranslator>("MoverTranslator");
    RegisterRecord<MoverRotator>("MoverRotator");
    RegisterRecord<MoverMotionInfo>("MoverMotionInfo");
}

// When RegisterMoverPartsTypes has run first, the detector, audio and glow blocks find their types
// present and are skipped. Otherwise each block enters the type and hands its builder to the
// part's own RegisterType, so the field list stays with the part.
void RegisterOwnedRecords() {
    using engine::TypeRegistry;
    // The mover's parts register their own fields, whichever registration runs first.
    if (Unregistered<MoverCharacterDetector>()) {
        auto builder = TypeRegistry::Register<MoverCharacterDetector>("MoverCharacterDetector", kGameModule);
        MoverCharacterDetector::RegisterType(builder);
    }
    if (Unregistered<MoverAudio>()) {
        auto builder = TypeRegistry::Register<MoverAudio>("MoverAudio", kGameModule);
        MoverAudio::RegisterType(builder);
    }
    if (Unregistered<MoverGlow>()) {
        auto builder = TypeRegistry::Register<MoverGlow>("MoverGlow", kGameModule);
        MoverGlow::RegisterType(builder);
    }
    // MoverSaveData has no RegisterType of its own, so its two fields are listed here. The id and
    // path belong to its SaveData base.
    if (Unregistered<MoverSaveData>())
        TypeRegistry::Register<MoverSaveData>("MoverSaveData", kGameModule)
            .Base<SaveData>()
            .Field("currentAngle", &MoverSaveData::currentAngle)
            .Field("currentDisplacement", &MoverSaveData::currentDisplacement);
}

}  // namespace

void RegisterMechanismsTypes() {
    using engine::TypeRegistry;
    // Must stay first: MoverSaveData and Mover below name SaveData and Save as their bases.
    RegisterSaveTypes();
    RegisterLimits();
    RegisterMotion();
    RegisterOwnedRecords();
    if (Unregistered<Mover>()) {
        // The builder is kept in a variable because two steps use it: the base is added here, then
        // Mover::RegisterType adds the mover's own members.
        auto builder = TypeRegistry::Register<Mover>("Mover", kGameModule);
        builder.Base<Save>();
        Mover::RegisterType(builder);
    }
    if (Unregistered<GearDriver>())
        TypeRegistry::Register<GearDriver>("GearDriver", kGameModule)
            .Base<engine::Behaviour>()
            .Field("moverInput", &GearDriver::moverInput)
            .Field("moverOutput", &GearDriver::moverOutput);
}
