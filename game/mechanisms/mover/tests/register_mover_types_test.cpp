// Scene data reaches the mover's parts and the part components by name: designer fields read from
// JSON, components made by type name, operations called by name.

#include "game/mechanisms/mover/register_mover_types.h"

#include <gtest/gtest.h>

#include "engine/animation/register_animation_types.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/mover.h"
#include "testkit/test_world.h"

// Follows scene data from registration to use: values land in nested parts, component names
// resolve to types that can be created, and an operation called by name acts on a live component.
// Registration has to come first, as the lookups by name depend on it.
TEST(RegisterMoverTypes, SceneDataReachesThePartsFieldsAndOperations) {
    testkit::TestWorld world;
    for (int pass = 0; pass < 2; ++pass) {  // a second pass changes nothing and logs nothing
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
    }

    auto* lift = world.Spawn<Mover>("Lift");
    // Each nested object fills a part held by the mover, and globalParameters goes one level
    // deeper. Whole numbers such as 12 must be accepted for float fields, and a null reference
    // must not make the read fail.
    ASSERT_TRUE(engine::FromJson(*lift, R"({
        "moverAudio": {"startEvent": "lift_start", "mute": true, "maxMoverSpeed": 12,
                       "globalParameters": {"enableGlobalRTPCS": true, "globalSpeedParameter": "lift_speed"}},
        "glow": {"enabled": false, "fadeSpeed": 4},
        "characterDetector": {"hierarchyToSearch": null}})"));
    EXPECT_EQ(lift->moverAudio.startEvent, "lift_start");
    EXPECT_TRUE(lift->moverAudio.mute);
    EXPECT_EQ(lift->moverAudio.maxMoverSpeed, 12.0f);
    EXPECT_TRUE(lift->moverAudio.globalParameters.enableGlobalRTPCS);
    EXPECT_EQ(lift->moverAudio.globalParameters.globalSpeedParameter, "lift_speed");
    EXPECT_FALSE(lift->glow.enabled);
    EXPECT_EQ(lift->glow.fadeSpeed, 4.0f);

    // These strings are the names scene data uses, so renaming a class must not change them. A
    // type can be found and still not be creatable, hence the separate check.
    for (const char* name : {"MaterialInstantiator", "MoverAudioSlave", "MoverGlowAudioSlave",
                             "InteractionGlow", "DEPRECATED_MoverHandleGlow", "MoverHandleController"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
    }
    // The loop above has already established that MoverHandleController is registered, so its
    // lookup can be dereferenced directly.
    EXPECT_NE(engine::TypeRegistry::Find("MoverHandleController")->FindField("retractAudioEvent"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("DoortemGlow")->FindField("transformToSearch"), nullptr);

    auto* glow = world.Spawn<InteractionGlow>("Handle");
    // The empty list means no arguments. A true result only says the call was made; the glow
    // amount then shows that it reached this component.
    ASSERT_TRUE(engine::TypeRegistry::Find("InteractionGlow")->Invoke("GlowFull", glow, {}));
    EXPECT_EQ(glow->glowAmount(), 1.0f);
}
