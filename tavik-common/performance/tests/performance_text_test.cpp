/*
 * Checks the text that PerformanceText::TwoDecimals makes of a float.
 */
#include "tavik-common/performance/performance_text.h"

#include <gtest/gtest.h>

namespace TavikCommon {
namespace {

TEST(PerformanceText, TwoDecimalsRoundTheShortestFormHalfAwayFromZero) {
    // The float 2.675f is stored slightly below 2.675, so rounding its exact value would give
    // 2.67. A negative value that rounds to zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00"},    {-0.0f, "0.00"},     {3.125f, "3.13"},      {2.675f, "2.68"},   {16.666f, "16.67"},
        {9.995f, "10.00"}, {99.999f, "100.00"}, {1.99f, "1.99"},       {-1.005f, "-1.01"}, {-0.001f, "0.00"},
        {50.0f, "50.00"},  {0.005f, "0.01"},    {1e7f, "10000000.00"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(PerformanceText::TwoDecimals(value), expected) << value;
}

}  // namespace
}  // namespace TavikCommon
