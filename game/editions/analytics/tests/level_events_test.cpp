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
    ~Recorded() { GameAnalytics::SetAnalyticsProvider(nullptr); }
};

TEST(LevelEvents, LevelFlowSendsTheChunkUnchangedAndTheTypesName) {
    Recorded r;
    LevelFlowEvent("L2", "L2_Chunk2", LevelFlowEvent::EventType::Quit).PostEvent();
    LevelFlowEvent("L1", "", LevelFlowEvent::EventType::StartOver).PostEvent();
    LevelFlowEvent("L1", "L1_Chunk1", LevelFlowEvent::EventType::Resume).PostEvent();
    EXPECT_EQ(r.provider->events, (std::vector<std::string>{
                                      "levelFlow LevelName L2 ChunkName L2_Chunk2 EventType Quit",
                                      "levelFlow LevelName L1 ChunkName  EventType StartOver",
                                      "levelFlow LevelName L1 ChunkName L1_Chunk1 EventType Resume",
                                  }));
}

TEST(LevelEvents, LevelCompleteSendsItsValuesAsText) {
    Recorded r;
    LevelCompleteEvent("L1", 2.5f, 2, 0, false, 1.0f).PostEvent();
    LevelCompleteEvent("L3", 0.1f, -3, 4, true, 0.25f).PostEvent();
    EXPECT_EQ(r.provider->events,
              (std::vector<std::string>{
                  "levelComplete LevelName L1 RawTimeMins 2.5 RoundedTime 2 NumTimesCompletedBefore 0 "
                  "HeadPhonesOn False AudioVolume 1",
                  "levelComplete LevelName L3 RawTimeMins 0.1 RoundedTime -3 NumTimesCompletedBefore 4 "
                  "HeadPhonesOn True AudioVolume 0.25",
              }));
}

}  // namespace
