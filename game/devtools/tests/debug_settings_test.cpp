// The character switches: the preference each reads, and the behaviour trace's switches that are off.

#include "game/devtools/debug_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/player_prefs.h"
#include "testkit/test_world.h"

TEST(DebugSettings, CharacterSwitchesReadTheirPreferencesAndTheTraceIsOff) {
    testkit::TestWorld world;
    for (const std::string_view name :
         {DebugSettings::CharShowLocomotionDebug, DebugSettings::CharShowCurrentFace,
          DebugSettings::CharShowNextFace, DebugSettings::CharShowDestinationFace}) {
        const std::string key = "Varrow_" + std::string(name);
        SCOPED_TRACE(key);
        engine::PlayerPrefs::SetInt(key, 0);
        EXPECT_FALSE(DebugSettings::IsOn(name));
        engine::PlayerPrefs::SetInt(key, 2);
        EXPECT_TRUE(DebugSettings::IsOn(name));
        engine::PlayerPrefs::DeleteKey(key);
        EXPECT_FALSE(DebugSettings::IsOn(name));
    }
    static_assert(!DebugSettings::CharShowChildDebug && !DebugSettings::CharShowMotherDebug &&
                  !DebugSettings::CharShowSMTrace);
}
