/*
 * Checks that per-player preferences are ordinary entries of the engine's preference store under a
 * key built from the stored player id. Changing the id therefore changes which entries are
 * visible, without moving the values. The cases also follow a value from memory to disk: a
 * simulated kill drops what was not saved, and a failed save is reported in the log.
 */
#include "game/flow/progress/shared_player_prefs.h"

#include <gtest/gtest.h>

#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "testkit/test_world.h"

namespace {

TEST(SharedPlayerPrefs, KeysArePrefixedWithTheStoredPlayerId) {
    testkit::TestWorld world;
    EXPECT_EQ(SharedPlayerPrefs::GetUserSpecificKey("AudioOn"), "_AudioOn");
    SharedPlayerPrefs::SetInt("AudioOn", 0);
    // The default 1 differs from the stored 0, so this passes only if the value really sits under
    // the prefixed key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_AudioOn", 1), 0);

    engine::PlayerPrefs::SetString("PlenvoGamerID", "P");
    EXPECT_EQ(SharedPlayerPrefs::GetUserSpecificKey("AudioOn"), "P_AudioOn");
    EXPECT_FALSE(SharedPlayerPrefs::HasKey("AudioOn"));
    EXPECT_EQ(SharedPlayerPrefs::GetInt("AudioOn", 1), 1);  // the other profile's value is not seen
    SharedPlayerPrefs::SetString("FORCE_LANGUAGE", "x");
    EXPECT_TRUE(SharedPlayerPrefs::HasKey("FORCE_LANGUAGE"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("P_FORCE_LANGUAGE"), "x");
    EXPECT_EQ(SharedPlayerPrefs::GetString("FORCE_LANGUAGE", "d"), "x");
    EXPECT_EQ(SharedPlayerPrefs::GetString("PLENVO_LANGUAGE", "d"), "d");
}

// A value set is durable only once saved, for global and per-player keys alike.
TEST(SharedPlayerPrefs, OnlyASavedValueSurvivesAKill) {
    testkit::TestWorld world;
    engine::PlayerPrefs::SetString("PlenvoGamerID", "P");
    SharedPlayerPrefs::SetInt("AudioOn", 0);
    engine::PlayerPrefs::SimulateKill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlenvoGamerID"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("P_AudioOn"));

    // The kill took the id as well, so it is set again; otherwise AudioOn would land under the
    // bare underscore prefix.
    engine::PlayerPrefs::SetString("PlenvoGamerID", "P");
    SharedPlayerPrefs::SetInt("AudioOn", 0);
    SharedPlayerPrefs::Save();
    SharedPlayerPrefs::SetInt("AudioOn", 1);  // not saved
    engine::PlayerPrefs::SimulateKill();
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlenvoGamerID"), "P");
    // The unsaved value and the default are both 1, so a 0 can only come from the save.
    EXPECT_EQ(SharedPlayerPrefs::GetInt("AudioOn", 1), 0);
}

TEST(SharedPlayerPrefs, AFailedSaveIsOneErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("Unable to save the preference store");
    world.log().AllowError("a failure was injected");
    SharedPlayerPrefs::SetInt("AudioOn", 0);
    // Armed right before Save, so that the write made to fail is the save's own.
    engine::File::FailNextWriteForTests();
    SharedPlayerPrefs::Save();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Unable to save"), 1);
}

}  // namespace
