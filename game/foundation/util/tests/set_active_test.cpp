/*
 * Checks that the component switches its target on and off, both through the type registry by
 * method name and by direct call, and that a destroyed target leads to one logged error.
 */
#include "game/foundation/util/set_active.h"

#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "game/foundation/util/register_util_types.h"
#include "testkit/test_world.h"

TEST(SetActive, ShowsAndHidesItsTargetWhenCalledByName) {
    testkit::TestWorld world;
    // Has to come before FindFor, which would otherwise have no entry for the type.
    RegisterUtilTypes();
    auto* switcher = world.Spawn<SetActive>("Switch");
    engine::GameObject* lamp = world.Create("Lamp");
    switcher->target = lamp;
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor<SetActive>();
    ASSERT_NE(type, nullptr);

    const engine::Value hide[] = {false};
    ASSERT_TRUE(type->Invoke("Set", switcher, hide));
    EXPECT_FALSE(lamp->activeSelf());
    switcher->Set(true);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST(SetActive, WithoutATargetLogsAndChangesNothing) {
    testkit::TestWorld world;
    world.log().ExpectError("has no target object");
    auto* switcher = world.Spawn<SetActive>("Switch");
    engine::GameObject* lamp = world.Create("Lamp");
    switcher->target = lamp;
    // The target was assigned and then destroyed, so the component must recognise a dead reference
    // too, not just one that was never set.
    engine::Object::Destroy(lamp);
    world.Step();
    switcher->Set(false);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}
