#include "game/devtools/timing/script_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "testkit/log_capture.h"

namespace {

class ScriptTimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        ScriptTimer::Clear();
    }
    void TearDown() override {
        ScriptTimer::SetClock(nullptr);
        ScriptTimer::Clear();
        engine::Time::Reset();
    }
    // Real time moves only between frames: one frame of the given length.
    static void Advance(float seconds) {
        engine::Time::SetFrameTime(seconds);
        engine::Time::BeginFrame();
        engine::Time::EndFrame();
    }
    // Fills a timer with exact samples by timing frames of the given lengths (in ms); each sample
    // starts at real time 0, where a float keeps the duration exact.
    static void Record(const std::string& id, const std::vector<float>& millis) {
        for (float ms : millis) {
            engine::Time::Reset();
            ScriptTimer::StartTimer(id);
            Advance(ms / 1000.0f);
            ScriptTimer::EndTimer(id);
        }
    }
    testkit::LogCapture _log;
};

TEST_F(ScriptTimerTest, RecordingOffLeavesTheTimersUncreated) {
    ScriptTimer::StartTimer("a");
    Advance(0.1f);
    ScriptTimer::EndTimer("a");
    EXPECT_FALSE(ScriptTimer::TimersCreated());
    // Before anything exists the texts answer as after a Reset.
    EXPECT_EQ(ScriptTimer::AllTimersToCSV(), "\n");
    EXPECT_EQ(ScriptTimer::AverageTimersToCSV(), "\n");
    EXPECT_TRUE(ScriptTimer::GetChunkNames().empty());
    EXPECT_TRUE(ScriptTimer::GetAvgFrameRates().empty());
}

TEST_F(ScriptTimerTest, MeasuresRealTimeFromTheLastStart) {
    ScriptTimer::recording = true;
    ScriptTimer::StartTimer("a");
    EXPECT_TRUE(ScriptTimer::TimersCreated());
    Advance(0.25f);
    ScriptTimer::EndTimer("a");
    Advance(0.25f);
    ScriptTimer::EndTimer("a");  // the start stays: a longer sample from the same start
    ScriptTimer::EndTimer("never-started");
    const std::vector<float>& history = ScriptTimer::History("a");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_FLOAT_EQ(history[0], 250.0f);
    EXPECT_FLOAT_EQ(history[1], 500.0f);
    EXPECT_EQ(ScriptTimer::GetChunkNames(), std::vector<std::string>{"a"});

    // Switching off keeps the running start; once on again, EndTimer measures from it.
    ScriptTimer::StartTimer("b");
    ScriptTimer::recording = false;
    Advance(0.5f);
    ScriptTimer::StartTimer("b");  // ignored while off
    ScriptTimer::EndTimer("b");
    ScriptTimer::recording = true;
    Advance(0.25f);
    ScriptTimer::EndTimer("b");
    ASSERT_EQ(ScriptTimer::History("b").size(), 1u);
    EXPECT_FLOAT_EQ(ScriptTimer::History("b")[0], 750.0f);
}

// A host's own clock is read instead of the engine's, which then counts for nothing; null gives the
// engine's back.
TEST_F(ScriptTimerTest, AGivenClockIsReadInPlaceOfTheEnginesUntilItIsTakenBack) {
    static float wall = 0.0f;
    ScriptTimer::SetClock([] { return wall; });
    ScriptTimer::recording = true;
    wall = 2.0f;
    ScriptTimer::StartTimer("a");
    Advance(0.5f);
    wall = 2.125f;
    ScriptTimer::EndTimer("a");
    ScriptTimer::SetClock(nullptr);
    ScriptTimer::StartTimer("a");
    Advance(0.25f);
    ScriptTimer::EndTimer("a");
    EXPECT_EQ(ScriptTimer::History("a"), (std::vector<float>{125.0f, 250.0f}));
}

TEST_F(ScriptTimerTest, CsvTexts) {
    struct Case {
        std::vector<std::pair<std::string, std::vector<float>>> timers;
        std::string all;
        std::string averages;
    };
    const Case cases[] = {
        {{{"a", {16.5f, 17.0f}}, {"b", {20.0f}}}, "a,b,\n16.5,20,\n17,0,\n", "a,b,\n59.701492,50,"},
        {{{"a", {20.0f, 20.0f}}, {"b", {40.0f}}}, "a,b,\n20,40,\n20,0,\n", "a,b,\n50,25,"},
        // Ids keep the order they were first started in, not the alphabet's.
        {{{"zeta", {1000.0f}}, {"alpha", {500.0f}}}, "zeta,alpha,\n1000,500,\n", "zeta,alpha,\n1,2,"},
        {{}, "\n", "\n"},
    };
    ScriptTimer::recording = true;
    for (const Case& c : cases) {
        ScriptTimer::Reset();
        for (const auto& [id, samples] : c.timers) Record(id, samples);
        EXPECT_EQ(ScriptTimer::AllTimersToCSV(), c.all);
        EXPECT_EQ(ScriptTimer::AverageTimersToCSV(), c.averages);
    }
}

TEST_F(ScriptTimerTest, TimersStartedButNeverEndedStayOutOfTheAverages) {
    ScriptTimer::recording = true;
    Record("a", {20.0f, 20.0f});
    ScriptTimer::StartTimer("open");
    Record("b", {40.0f});
    EXPECT_EQ(ScriptTimer::GetChunkNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ScriptTimer::GetAvgFrameRates(), (std::vector<float>{50.0f, 25.0f}));
    EXPECT_EQ(ScriptTimer::AverageTimersToCSV(), "a,b,\n50,25,");
    // The sample table keeps every column, the open one padded.
    EXPECT_EQ(ScriptTimer::AllTimersToCSV(), "a,open,b,\n20,0,40,\n20,0,0,\n");
    EXPECT_TRUE(std::isnan(ScriptTimer::AverageFrameRate("open")));
}

TEST_F(ScriptTimerTest, FrameTimeExtremes) {
    ScriptTimer::recording = true;
    ScriptTimer::StartTimer("empty");
    EXPECT_EQ(ScriptTimer::MinFrameTime("empty"), 3.4028235e38f);
    EXPECT_EQ(ScriptTimer::MaxFrameTime("empty"), 0.0f);
    Record("t", {16.0f, 33.0f, 8.0f});
    EXPECT_FLOAT_EQ(ScriptTimer::MinFrameTime("t"), 8.0f);
    EXPECT_FLOAT_EQ(ScriptTimer::MaxFrameTime("t"), 33.0f);

    // Negative samples (a clock stepped back) never raise the maximum above 0.
    ScriptTimer::StartTimer("back");
    engine::Time::Reset();
    ScriptTimer::EndTimer("back");
    ASSERT_EQ(ScriptTimer::History("back").size(), 1u);
    EXPECT_LT(ScriptTimer::History("back")[0], 0.0f);
    EXPECT_EQ(ScriptTimer::MaxFrameTime("back"), 0.0f);

    _log.ExpectError("of a timer that has no history: unknown");
    EXPECT_EQ(ScriptTimer::MaxFrameTime("unknown"), 0.0f);
}

TEST_F(ScriptTimerTest, HistoriesHaveRoomForTheirFirst600Samples) {
    ScriptTimer::recording = true;
    ScriptTimer::StartTimer("a");
    const float* data = ScriptTimer::History("a").data();
    for (int i = 0; i < 600; ++i) ScriptTimer::EndTimer("a");
    EXPECT_EQ(ScriptTimer::History("a").data(), data);
    EXPECT_EQ(ScriptTimer::History("a").size(), 600u);
}

}  // namespace
