// Scene logic reaches the magnets', lamps' and switches' operations by name, and scene data their
// fields.

#include "game/mechanisms/magnets/register_magnets_types.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/render/particle_system.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/magnets/swapper_material_changer.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/objects/lamp_object.h"
#include "game/mechanisms/objects/object_teleporter.h"
#include "game/mechanisms/objects/particle_action.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "testkit/game/magnet_scene.h"

namespace {

// Goes through the registry the way scene logic does: the type is looked up by name, then the
// method by name on the target. An unregistered type gives false instead of a crash, and so does
// an invocation whose result converts to false.
bool Call(const char* type, const char* method, engine::Object* target,
          std::vector<engine::Value> args = {}) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    return info != nullptr && static_cast<bool>(info->Invoke(method, target, args));
}

}  // namespace

TEST(RegisterMagnetsTypes, SceneLogicCallsTheOperationsByName) {
    MagnetScene s;
    RegisterMagnetsTypes();  // a second registration changes nothing and logs nothing
    RegisterMaterialsTypes();
    RegisterObjectsTypes();

    auto* point = s.AddPoint(engine::Vector3::zero);
    // The point starts powered, so switching off first and on second makes each call change
    // something visible.
    ASSERT_TRUE(Call("MagnetAttachPoint", "TurnOff", point));
    EXPECT_FALSE(point->powered);
    ASSERT_TRUE(Call("MagnetAttachPoint", "Power", point));
    EXPECT_TRUE(point->powered);

    auto* changer = s.world.Spawn<SwapperMaterialChanger>("Changer");
    ASSERT_TRUE(Call("SwapperMaterialChanger", "SetInactive", changer, {true}));
    // Read without a step, since SetInactive writes the flag itself.
    EXPECT_TRUE(changer->isDead);

    auto* trigger = s.world.Spawn<GameLogic::Trigger>("Trigger");
    trigger->triggerEnabled = false;
    // The operation is looked up under the base type's name while the target is a derived Trigger.
    ASSERT_TRUE(Call("GameLogic.BaseTrigger", "EnableTrigger", trigger));
    EXPECT_TRUE(trigger->triggerEnabled);

    engine::GameObject* b = s.world.Create("B");
    auto* teleporter = s.world.Spawn<ObjectTeleporter>("Teleported");
    // Scene data names the enum value as text, "B", and the check below sees it arrive as
    // Position::B.
    ASSERT_TRUE(engine::FromJson(*teleporter, R"({"localPositionB": {"x": 0, "y": 3, "z": 0},
                                                 "startPosition": "B"})"));
    EXPECT_EQ(teleporter->startPosition, ObjectTeleporter::Position::B);
    teleporter->parentB = b->transform();
    ASSERT_TRUE(Call("ObjectTeleporter", "MoveToB", teleporter));
    EXPECT_EQ(teleporter->transform()->parent(), b->transform());
    // Returning to A first gives SwapPositions a known start: from A it must end with isAtA false.
    ASSERT_TRUE(Call("ObjectTeleporter", "MoveToA", teleporter));
    EXPECT_TRUE(teleporter->isAtA);
    ASSERT_TRUE(Call("ObjectTeleporter", "SwapPositions", teleporter));
    EXPECT_FALSE(teleporter->isAtA);

    auto* group = s.world.Spawn<ParticleAction>("Group");
    auto* system = group->gameObject()->AddComponent<engine::ParticleSystem>();
    // Stopped first, so the playing state checked after Play comes from the call.
    system->Stop();
    s.world.Step();
    ASSERT_TRUE(Call("ParticleAction", "Play", group));
    EXPECT_TRUE(system->isPlaying());
    ASSERT_TRUE(Call("ParticleAction", "Stop", group));
    EXPECT_FALSE(system->isPlaying());
    // Emission is checked as a difference, because particles may already exist: with 3 before, 7
    // are expected after.
    const int before = system->particleCount();
    ASSERT_TRUE(Call("ParticleAction", "Emit", group, {std::int32_t{4}}));
    EXPECT_EQ(system->particleCount(), before + 4);

    // A lamp with nothing to show, in a scene without the blend service, says so.
    s.world.log().ExpectError("finds no MaterialBlendService");
    auto* lamp = s.world.Spawn<LampObject>("Lamp");
    // Both calls must succeed and move isOn even though no blend can be shown.
    ASSERT_TRUE(Call("LampObject", "TurnOn", lamp));
    EXPECT_TRUE(lamp->isOn());
    ASSERT_TRUE(Call("LampObject", "TurnOff", lamp));
    EXPECT_FALSE(lamp->isOn());

    // For these types it is enough that each is registered under its exact name and can be
    // created.
    for (const char* name :
         {"Magnet", "FuseMagnet", "MoverMagnetAttachPoint", "SwapperController", "MagnetMaterialChanger",
          "LampFace", "OffscreenDisabler", "ScriptedVisibilityAnimation", "ParticleStatePersister",
          "AnimationStartOffset"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        // Ends the whole test at the first missing name, before the pointer is used.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->CanCreate());
    }
    // Find is dereferenced unchecked here; the loop above has already asserted that both types
    // exist, so keep this after it. Fields are found by their exact names, leading underscore
    // included.
    EXPECT_NE(engine::TypeRegistry::Find("Magnet")->FindField("ignorePoint"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Find("ScriptedVisibilityAnimation")->FindField("_animationEntries"),
              nullptr);
}
