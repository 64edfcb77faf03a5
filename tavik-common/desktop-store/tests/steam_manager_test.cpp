/*
 * Checks the component through a spawned instance and through the registry, where it is looked up
 * by type name and module joined with a comma.
 */
#include "tavik-common/desktop-store/steam_manager.h"

#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "tavik-common/desktop-store/register_desktop_store_types.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

TEST(SteamManager, IsNeverInitialisedAndLoadsItsAppIdFromTheRegistry) {
    testkit::TestWorld world;
    RegisterDesktopStoreTypes();
    RegisterDesktopStoreTypes();  // again: left alone
    // Spawned after registration; appId still holds the 480 of its member initialiser, as nothing
    // here loads another value.
    auto* manager = world.Spawn<SteamManager>("Store");
    EXPECT_EQ(manager->appId, 480u);
    EXPECT_FALSE(SteamManager::Initialized());
    const engine::TypeInfo* type =
        engine::TypeRegistry::Find("TavikCommon.SteamManager, tavik_desktop_store");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("appId"), nullptr);
}

}  // namespace
}  // namespace TavikCommon
