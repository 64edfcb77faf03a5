/*
 * Pins how numbers become text: General writes the shortest form that reads back, Fixed a set
 * count of decimals, and both use one shared decimal mark that lasts until the engine resets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/math/number_culture.h"

namespace {

TEST(NumberCulture, GeneralIsTheShortestRoundTripAndFixedKeepsItsDigits) {
    EXPECT_EQ(engine::NumberCulture::General(12.5f), "12.5");
    EXPECT_EQ(engine::NumberCulture::General(0.1f), "0.1");
    EXPECT_EQ(engine::NumberCulture::General(1.0f), "1");
    EXPECT_EQ(engine::NumberCulture::General(-0.25f), "-0.25");
    EXPECT_EQ(engine::NumberCulture::Fixed(1.5, 2), "1.50");
    EXPECT_EQ(engine::NumberCulture::Fixed(1.0f / 3.0f, 2), "0.33");
}

TEST(NumberCulture, ACommaCultureWritesItsMarkUntilTheEngineResets) {
    engine::NumberCulture::SetDecimalMark(',');
    EXPECT_EQ(engine::NumberCulture::General(1.5f), "1,5");
    EXPECT_EQ(engine::NumberCulture::Fixed(1.5, 2), "1,50");
    // The mark outlives this test's calls, so without the reset later conversions would still
    // write commas.
    engine::Engine::Reset();
    EXPECT_EQ(engine::NumberCulture::DecimalMark(), '.');
    EXPECT_EQ(engine::NumberCulture::General(1.5f), "1.5");
}

}  // namespace
