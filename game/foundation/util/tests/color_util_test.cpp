/*
 * Pins sample colours of a nine-entry palette and shows that indexes beyond either end wrap round.
 */
#include "game/foundation/util/color_util.h"

#include <gtest/gtest.h>

#include "testkit/test_world.h"

using engine::Color32;

TEST(ColorUtil, PaletteWrapsEveryNineColours) {
    const struct {
        int index;
        Color32 expected;
    } cases[] = {
        {0, {0, 0, 255, 255}}, {3, {255, 235, 4, 255}}, {6, {128, 128, 128, 255}},
        {8, {0, 0, 0, 255}},   {9, {0, 0, 255, 255}},   {15, {128, 128, 128, 255}},
    };
    // Index 9 must repeat entry 0, and 15 must give entry 15 - 9 = 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ColorUtil::GetColor(c.index), c.expected);
    }
}

TEST(ColorUtil, NegativeIndexWrapsWithAnErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("negative index");
    // Index -1 wraps to the last entry, 8, which is black.
    EXPECT_EQ(ColorUtil::GetColor(-1), Color32(0, 0, 0, 255));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}
