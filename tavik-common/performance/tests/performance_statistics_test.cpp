/*
 * Checks the figures derived from recorded frame data (averages, dropped frames, frame-rate
 * windows), the device facts stored beside them, and how results are read from JSON. The target
 * rate, screen and device facts are static engine settings, so a test sets them before it calls
 * the code that reads them. SectionOf supplies the sections for the dropped-frame checks, and the
 * expected values are worked out by hand from the same sums.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/performance/performance_test_results.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

// Gives each frame a capture time of zero, so the two lists have equal length while only the frame
// times carry information.
PerformanceTestSectionData SectionOf(std::vector<float> frameTimes, std::string name = "S") {
    PerformanceTestSectionData section(std::move(name), 0);
    section.sectionFrameTimes = frameTimes;
    section.sectionCaptureTimes.assign(frameTimes.size(), 0.0);
    return section;
}

TEST(PerformanceAverages, PicksNearestRanksOfAStableSortedCopy) {
    struct Case {
        std::vector<float> values;
        PerformanceAverages expected;
    };
    std::vector<float> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(static_cast<float>(i));  // sorted[k] = k + 1
    // With four values the ranks are 4/4 = 1, 2*4/4 = 2 and 3*4/4 = 3, but the 99th is (99*4 -
    // 99)/100 = 2, so percentile99 is 3 and lies below percentile75 at 4. With a hundred values it
    // is index 98, which holds 99.
    const Case cases[] = {
        {{4, 1, 3, 2}, {1, 2, 3, 4, 3}},
        {hundred, {1, 26, 51, 76, 99}},
        {{7.5f}, {7.5f, 7.5f, 7.5f, 7.5f, 7.5f}},
        {{}, {0, 0, 0, 0, 0}},  // no element to pick: all zeros
        {{2, -0.0f, 0.0f, 1}, {-0.0f, 0.0f, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        const PerformanceAverages a = PerformanceAverages::CalculateAveragesFromArray(c.values);
        SCOPED_TRACE(c.values.size());
        EXPECT_EQ(a.min, c.expected.min);
        EXPECT_EQ(a.percentile25, c.expected.percentile25);
        EXPECT_EQ(a.median, c.expected.median);
        EXPECT_EQ(a.percentile75, c.expected.percentile75);
        EXPECT_EQ(a.percentile99, c.expected.percentile99);
    }
    // Stable: of the equal zeros, the one first in the data comes first.
    const std::vector<float> zeros{0.0f, -0.0f, 1};
    // EXPECT_EQ treats 0.0f and -0.0f as equal, so the table above cannot show which zero came
    // first; the sign bit can.
    EXPECT_FALSE(std::signbit(PerformanceAverages::CalculateAveragesFromArray(zeros).min));
}

TEST(DroppedFrames, SectionsCountFramesAgainstTheTargetRate) {
    testkit::TestWorld world;
    RegisterCoreTypes();
    engine::Application::SetTargetFrameRate(60);
    struct Case {
        float frameTime;
        int frames;
        float expectedPercent;
    };
    // The percentage is (1 - recorded / expected) * 100. In the third case 800 * 60 / 1000 = 48
    // frames are expected against 100 recorded, which would be negative without the clamp; in the
    // last, floor(0.6) = 0 would be the divisor.
    const Case cases[] = {
        {16.667f, 100, 0.0f},  // expected floor(1666.7 * 60 / 1000) = 100
        {33.34f, 100, 50.0f},  // expected 200
        {8.0f, 100, 0.0f},     // more frames than expected clamps to 0
        {1.0f, 10, 0.0f},      // expected 0: nothing dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        const PerformanceTestSectionData section = SectionOf(std::vector<float>(c.frames, c.frameTime));
        EXPECT_NEAR(section.GetPercentageOfFramesDropped(), c.expectedPercent, 1e-4);
    }
    EXPECT_EQ(PerformanceTestSectionData().GetPercentageOfFramesDropped(), 0.0f);
}

TEST(DroppedFrames, TheTotalDividesBeforeItMultipliesAndIsZeroWithoutSections) {
    testkit::TestWorld world;
    RegisterCoreTypes();
    engine::Application::SetTargetFrameRate(60);
    PerformanceTestResults results;
    EXPECT_EQ(results.PercentageOfFramesDropped(), 0.0f) << "no frames against no expected frames";

    // 42 frames of 25 ms (1050 ms): alone, floor(1050 * 60 / 1000) = 63 expected; in the total,
    // floor(1050 / 1000 * 60) is 62 in single precision.
    results.AddSectionData(SectionOf(std::vector<float>(42, 25.0f), "A"));
    results.AddSectionData(SectionOf(std::vector<float>(100, 33.34f), "B"));
    EXPECT_NEAR(results.sectionDataList[0].GetPercentageOfFramesDropped(), (1.0 - 42.0 / 63.0) * 100.0, 1e-4);
    // The total rounds down per section and then adds: 62 + 200 = 262 expected against 142
    // recorded, about 45.80 %. Rounding the summed time of 4384 ms once would give 263 instead.
    EXPECT_NEAR(results.PercentageOfFramesDropped(), (1.0 - 142.0 / 262.0) * 100.0, 1e-4);
}

TEST(DeviceStats, TakesTheDeviceFactsAndTheDisplayDecidesWithoutATargetRate) {
    testkit::TestWorld world;
    RegisterCoreTypes();
    engine::Resources::SetRoot((world.dataFolder() / "resources").string());
    engine::Application::SetDeviceModel("Tablet 9");
    engine::Application::SetVersion("0.9.1");
    engine::Application::SetTargetFrameRate(30);
    engine::Screen::SetSize(800, 600);

    PerformanceDeviceStats stats;
    EXPECT_EQ(stats.deviceModel, "Tablet 9");
    EXPECT_EQ(stats.gameVersion, "0.9.1") << "the application's own version without a version record";
    // Exact equality needs a clock that reads the same here as it did when the stats were built.
    EXPECT_EQ(stats.date, engine::Clock::LocalNowTicks());
    EXPECT_EQ(stats.screenWidth, 800);
    EXPECT_EQ(stats.screenHeight, 600);
    EXPECT_EQ(stats.targetFrameRate, 30);

    // Once a record is stored under VERSION_INFO_NAME, newly built stats take its version 3.2 in
    // preference to the application's 0.9.1.
    auto* record = engine::Object::Create<VersionInfo>();
    record->version = "3.2";
    engine::Resources::Add(VersionInfo::VERSION_INFO_NAME, record);
    std::vector<std::string> extra{"a", "b"};
    // Moving a vector hands over its buffer, so an unchanged data address after construction
    // proves that no copy was made on the way.
    const std::string* heldData = extra.data();
    const PerformanceDeviceStats withList(std::move(extra));
    EXPECT_EQ(withList.gameVersion, "3.2");
    EXPECT_EQ(withList.additionalStrings.data(), heldData) << "the given list itself";

    struct Rate {
        int target;
        engine::RefreshRate display;
        int expected;
    };
    // A target of 0 or below defers to the display's rate, rounded with halves going to the even
    // number: 30.5 becomes 30 and 31.5 becomes 32. A zero denominator gives 0, and a positive
    // target such as 45 wins over the display.
    const Rate rates[] = {{0, {60000, 1001}, 60}, {-1, {120, 1}, 120}, {0, {61, 2}, 30},
                          {0, {63, 2}, 32},       {0, {50, 0}, 0},     {45, {60, 1}, 45}};
    for (const Rate& r : rates) {
        engine::Application::SetTargetFrameRate(r.target);
        engine::Screen::SetRefreshRate(r.display);
        EXPECT_EQ(PerformanceDeviceStats::GetTargetFrameRate(), r.expected) << r.display.numerator;
    }
    // The target at 0 with the display at 59.94 Hz: a section of 100 frames of 16.667 ms drops none.
    engine::Application::SetTargetFrameRate(0);
    engine::Screen::SetRefreshRate({60000, 1001});
    EXPECT_NEAR(SectionOf(std::vector<float>(100, 16.667f)).GetPercentageOfFramesDropped(), 0.0f, 1e-6);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(FpsAverages, WindowsCloseAfterASecondOrAtTheLastInterval) {
    PerformanceTestSectionData section("S", 0);
    // The first window closes at 1.1 s with two intervals, 2 / 1.1 fps; the second ends with the
    // data, one interval in 0.5 s, 2 fps. Of these two sorted values percentile75 takes index
    // 3*2/4 = 1.
    section.sectionCaptureTimes = {0.0, 0.5, 1.1, 1.6};
    const PerformanceAverages a = section.GetFPSAverages();
    EXPECT_FLOAT_EQ(a.min, 2.0f / 1.1f);
    EXPECT_FLOAT_EQ(a.percentile75, 2.0f);
    EXPECT_FLOAT_EQ(a.percentile99, 2.0f / 1.1f) << "sorted[(99 * 2 - 99) / 100] = sorted[0]";

    section.sectionCaptureTimes = {3.0};  // no interval: no window
    EXPECT_EQ(section.GetFPSAverages().median, 0.0f);
}

TEST(PerformanceResults, ReadBackFromJsonUnderTheirFieldNames) {
    testkit::TestWorld world;
    // Fields left out of the text do not make the read fail. The numbers are exact in binary, so
    // the lists can be compared without a tolerance.
    const auto results = PerformanceTestResults::CreateFromJson(
        R"({"performanceDeviceStats": {"deviceModel": "Phone", "targetFrameRate": 30},
            "sectionDataList": [{"name": "Forest", "frameIndex": 4, "sectionFrameTimes": [16.5, 17],
                                 "sectionCaptureTimes": [1.25, 1.5]}]})");
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(results->performanceDeviceStats.deviceModel, "Phone");
    EXPECT_EQ(results->performanceDeviceStats.targetFrameRate, 30);
    ASSERT_EQ(results->sectionDataList.size(), 1u);
    EXPECT_EQ(results->sectionDataList[0].name, "Forest");
    EXPECT_EQ(results->sectionDataList[0].frameIndex, 4);
    EXPECT_EQ(results->sectionDataList[0].sectionFrameTimes, (std::vector<float>{16.5f, 17.0f}));
    EXPECT_EQ(results->sectionDataList[0].sectionCaptureTimes, (std::vector<double>{1.25, 1.5}));

    EXPECT_FALSE(PerformanceTestResults::CreateFromJson("{not json").has_value());
    // The count covers both reads in this world, so one line in all is allowed.
    EXPECT_EQ(world.log().Lines().size(), 1u);
    world.log().Clear();
}

}  // namespace
}  // namespace TavikCommon
