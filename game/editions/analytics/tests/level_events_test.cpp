/*
 * Checks the text that the level events hand to the analytics provider. Each test puts a recording
 * provider into GameAnalytics, posts events built from plain values and compares the recorded
 * lines, which hold the event name and then alternating keys and values. The provider slot is
 * static, so each test has to give it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/events/level_complete_event.h"
#include "game/editions/analytics/events/level_flow_event.h"
#include "game/editions/analytics/game_analytics.h"
#include "testkit/game/recording_analytics.h"

namespace {

using RecordingProvider = testkit::RecordingAnalytics;

struct Recorded {
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    Recorded() { GameAnalytics::SetAnalyticsProvider(provider); }
    // Clears the shared slot, so that events posted by a later test do not land in this recorder.
    ~Recorded() { GameAnalytics::SetAnalyticsProvider(nullptr); }
};

TEST(LevelEvents, LevelFlowSendsTheChunkUnchangedAndTheTypesName) {
    Recorded r;
    LevelFlowEvent("L2", "L2_Chunk2", LevelFlowEvent::EventType::Quit).PostEvent();
    // An empty chunk name is still sent as a value, which shows as two spaces in the line;
    // dropping it would shift the later keys and values out of step.
    LevelFlowEvent("L1", "", LevelFlowEvent::EventType::StartOver).PostEvent();
    LevelFlowEvent("L1", "L1_Chunk1", LevelFlowEvent::EventType::Resume).PostEvent();
    EXPECT_EQ(r.provider->events, (std::vector<std::string>{
                                      "levelFlow levelName L2 chunkName L2_Chunk2 eventType Quit",
                                      "levelFlow levelName L1 chunkName  eventType StartOver",
                                      "levelFlow levelName L1 chunkName L1_Chunk1 eventType Resume",
                                  }));
}

TEST(LevelEvents, LevelCompleteSendsItsValuesAsText) {
    Recorded r;
    LevelCompleteEvent("L1", 2.5f, 2, 0, false, 1.0f).PostEvent();
    // Floats appear in short form (0.1, and 1 for 1.0f), booleans as True or False, and a negative
    // rounded time passes through unclamped.
    LevelCompleteEvent("L3", 0.1f, -3, 4, true, 0.25f).PostEvent();
    EXPECT_EQ(r.provider->events,
              (std::vector<std::string>{
                  "levelComplete levelName L1 rawTimeMins 2.5 roundedTime 2 numTimesCompletedBefore 0 "
                  "headPhonesOn False audioVolume 1",
                  "levelComplete levelName L3 rawTimeMins 0.1 roundedTime -3 numTimesCompletedBefore 4 "
                  "headPhonesOn True audioVolume 0.25",
              }));
}

}  // namespace
