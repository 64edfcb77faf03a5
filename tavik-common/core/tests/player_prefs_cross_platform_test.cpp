/*
 * Checks who does the loading and saving of preferences: with no platform hook, saving flushes the
 * engine's store and loading leaves it alone; with one set, both calls go to the hook and the
 * store is not flushed.
 */
#include "tavik-common/core/General/player_prefs_cross_platform.h"

#include <gtest/gtest.h>

#include "engine/io/player_prefs.h"
#include "testkit/test_world.h"

namespace {

using TavikCommon::PlayerPrefsCrossPlatform;

struct CountingPlatform : TavikCommon::IPlayerPrefsPlatform {
    int loads = 0;
    int saves = 0;
    void Load() override { ++loads; }
    void Save() override { ++saves; }
};

// The hook is a static pointer to a platform on the test's stack, so it has to be cleared before
// another test runs.
struct HookReset {
    ~HookReset() { PlayerPrefsCrossPlatform::SetPlayerPrefsPlatform(nullptr); }
};

TEST(PlayerPrefsCrossPlatform, WithoutAHookSaveFlushesTheEngineStoreAndLoadDoesNothing) {
    testkit::TestWorld world;
    engine::PlayerPrefs::SetInt("k", 5);
    PlayerPrefsCrossPlatform::Load();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("k"), 5);  // nothing reloaded over the unsaved value
    PlayerPrefsCrossPlatform::Save();
    // The kill drops what was not flushed, so a value that survives proves the save.
    engine::PlayerPrefs::SimulateKill();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("k"), 5);
}

TEST(PlayerPrefsCrossPlatform, AHookTakesLoadingAndSavingOver) {
    testkit::TestWorld world;
    HookReset reset;
    CountingPlatform platform;
    PlayerPrefsCrossPlatform::SetPlayerPrefsPlatform(&platform);
    engine::PlayerPrefs::SetInt("k", 5);
    PlayerPrefsCrossPlatform::Save();
    PlayerPrefsCrossPlatform::Load();
    EXPECT_EQ(platform.saves, 1);
    EXPECT_EQ(platform.loads, 1);
    engine::PlayerPrefs::SimulateKill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));  // the engine's store was not flushed
}

}  // namespace
