/*
 * Checks that CameraSettings is a thin layer over PlayerPrefs: getters look in the store on each
 * call and setters write straight to it. The tests go in through one side and check on the other,
 * using the literal keys. The aspect ratios share one integer, with a bit for each, and the last
 * two tests pin down how bit indices wrap and how single bits are changed.
 */
#include "game/devtools/camera_settings.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/io/player_prefs.h"
#include "testkit/test_world.h"

using engine::PlayerPrefs;

TEST(CameraSettings, FreshStoreShowsOnlyTheSafeZone) {
    testkit::TestWorld world;
    EXPECT_EQ(CameraSettings::ShowAspectRatios(), 0);
    EXPECT_TRUE(CameraSettings::ShowSafeZone());
    EXPECT_FALSE(CameraSettings::ShowUnsafeZone());
    for (int i = 0; i < CameraSettings::kAspectRatioBits; ++i)
        EXPECT_FALSE(CameraSettings::ShowAspectRatio(i)) << i;
}

TEST(CameraSettings, SwitchesReadTheStoreOnEveryQuery) {
    testkit::TestWorld world;
    // Written behind the class's back, as the developer panel or a previous run would.
    PlayerPrefs::SetInt("Varrow_ShowSafeZone", 0);
    PlayerPrefs::SetInt("Varrow_ShowUnsafeZone", 2);
    PlayerPrefs::SetInt("Varrow_ShowAspectRatios", 0b101);
    EXPECT_FALSE(CameraSettings::ShowSafeZone());
    EXPECT_TRUE(CameraSettings::ShowUnsafeZone()) << "any value but 0 is on";
    EXPECT_EQ(CameraSettings::ShowAspectRatios(), 0b101);

    CameraSettings::SetShowSafeZone(true);
    CameraSettings::SetShowUnsafeZone(false);
    CameraSettings::SetShowAspectRatios(-1);
    // The fallback of -7 is a value no switch writes, so reading 1 or 0 proves that the key was
    // really stored.
    EXPECT_EQ(PlayerPrefs::GetInt("Varrow_ShowSafeZone", -7), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Varrow_ShowUnsafeZone", -7), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Varrow_ShowAspectRatios", 0), -1) << "the mask is stored as is";
    EXPECT_TRUE(CameraSettings::ShowSafeZone());
    EXPECT_FALSE(CameraSettings::ShowUnsafeZone());
}

TEST(CameraSettings, AspectRatioBitsWrapAtThirtyTwoAndBitThirtyOneNeverShows) {
    testkit::TestWorld world;
    struct BitCase {
        const char* label;
        std::int32_t mask;
        int index;
        bool shown;
    };
    // Only the low five bits of the index count, so 32 tests bit 0 and -1 tests bit 31. A bit
    // shows when the masked value is above zero: bit 30 is positive in a signed 32-bit integer,
    // but bit 31 alone is INT32_MIN and therefore never shows.
    const BitCase cases[] = {
        {"bit 0", 0b1, 0, true},
        {"unset bit", 0b1, 1, false},
        {"32 tests bit 0", 0b1, 32, true},
        {"-1 tests bit 31", -1, -1, false},
        {"bit 31 reads negative", INT32_MIN, 31, false},
        {"bit 30 with every bit set", -1, 30, true},
    };
    for (const BitCase& c : cases) {
        SCOPED_TRACE(c.label);
        CameraSettings::SetShowAspectRatios(c.mask);
        EXPECT_EQ(CameraSettings::ShowAspectRatio(c.index), c.shown);
    }
}

TEST(CameraSettings, SettingOneAspectRatioBitLeavesTheOthers) {
    testkit::TestWorld world;
    CameraSettings::SetShowAspectRatios(0b1001);
    // 33 wraps to 1, so 0b1001 gains 0b0010 and becomes 0b1011.
    CameraSettings::SetShowAspectRatio(true, 33);
    EXPECT_EQ(CameraSettings::ShowAspectRatios(), 0b1011) << "33 sets bit 1";
    CameraSettings::SetShowAspectRatio(false, 3);
    EXPECT_EQ(CameraSettings::ShowAspectRatios(), 0b0011);
    // Repeated on purpose: an implementation that toggled the bit would switch it back on here.
    CameraSettings::SetShowAspectRatio(false, 3);
    EXPECT_EQ(CameraSettings::ShowAspectRatios(), 0b0011) << "clearing a clear bit changes nothing";
}
