/*
 * Checks the exact text each listed event class hands to the analytics facade. Every case installs
 * a recording provider, posts through the real PostEvent path and compares the recorded line, so a
 * renamed key, a changed order or another number format shows up as a text difference. The second
 * test repeats two of the events with a comma as the decimal mark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/number_culture.h"
#include "game/editions/analytics/events/audio_mute_state_event.h"
#include "game/editions/analytics/events/change_language_event.h"
#include "game/editions/analytics/events/chunk_complete_event.h"
#include "game/editions/analytics/events/chunk_performance_event.h"
#include "game/editions/analytics/events/kvr_click_on_petition_link_event.h"
#include "game/editions/analytics/events/kvr_open_content_event.h"
#include "game/editions/analytics/events/level_complete_event.h"
#include "game/editions/analytics/events/level_flow_event.h"
#include "game/editions/analytics/events/reset_player_progress_event.h"
#include "game/editions/analytics/events/screenshot_mode_enabled_event.h"
#include "game/editions/analytics/events/screenshot_shared_event.h"
#include "game/editions/analytics/events/screenshot_taken_event.h"
#include "game/editions/analytics/events/visit_page_event.h"
#include "game/editions/analytics/game_analytics.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/test_world.h"

namespace {

using Source = CameraMenuController::ImageSource;
using Size = CameraMenuController::CaptureSize;

// Installs a recorder as the shared provider for one case. The world is declared first, so it
// exists before the constructor body touches the facade and is destroyed after the provider
// member.
struct Recorded {
    testkit::TestWorld world;
    std::shared_ptr<testkit::RecordingAnalytics> provider = std::make_shared<testkit::RecordingAnalytics>();
    Recorded() { GameAnalytics::SetAnalyticsProvider(provider); }
};

// One row per class: the event as its builder posts it, and the line the facade receives (name, then
// keys and values in order; a keyless event is its name alone).
TEST(AnalyticsEvents, EachClassSendsItsNameAndKeysInOrderWithTextValues) {
    // The expected keys begin in lower case although the classes declare "LevelName" and the like,
    // so the lines show keys after the name fixing. Values must stay as they were: the page
    // address keeps its points and hyphen.
    const struct {
        // A std::function lets classes with different constructors share one table; nothing is
        // built or posted until the loop calls it.
        std::function<void()> post;
        const char* line;
    } rows[] = {
        {[] { AudioMuteStateEvent(false).PostEvent(); }, "audioMuteState isAudioOn False"},
        {[] { AudioMuteStateEvent(true).PostEvent(); }, "audioMuteState isAudioOn True"},
        {[] {
             // Three different languages are used, so swapped arguments would change the line.
             ChangeLanguageEvent(TextLanguage::English, TextLanguage::German, TextLanguage::SpanishLatam)
                 .PostEvent();
         },
         "changeLanguage deviceLanguage English originalLanguage German newLanguage SpanishLatam"},
        {[] { ChunkCompleteEvent("Level1", "Door", 12.5f, 13, 2, true, 0.1f).PostEvent(); },
         "chunkComplete levelName Level1 chunkName Level1_Door rawTimeMins 12.5 roundedTime 13 "
         "numTimesCompletedBefore 2 headPhonesOn True audioVolume 0.1"},
        {[] { ChunkPerformanceEvent("Level1", "Door", 59.5f).PostEvent(); },
         "chunkPerformance levelName Level1 chunkName Level1_Door averageFps 59.5"},
        {[] { KVRClickOnPetitionLinkEvent().PostEvent(); }, "kvr_click_in_petition"},
        {[] { KVROpenContentEvent().PostEvent(); }, "kvr_open_content"},
        {[] { ResetPlayerProgressEvent().PostEvent(); }, "resetPlayerProgress"},
        {[] { LevelCompleteEvent("Level1", 0.1f, 0, 1, false, 1.0f).PostEvent(); },
         "levelComplete levelName Level1 rawTimeMins 0.1 roundedTime 0 numTimesCompletedBefore 1 "
         "headPhonesOn "
         "False audioVolume 1"},
        {[] { LevelFlowEvent("Level1", "Level1_Chunk2", LevelFlowEvent::EventType::Quit).PostEvent(); },
         "levelFlow levelName Level1 chunkName Level1_Chunk2 eventType Quit"},
        {[] { ScreenshotModeEnabledEvent("L", "C", "S", "T", Source::MandalaView).PostEvent(); },
         "screenShotModeEnabled levelName L chunkName C sceneName S cameraTargetName T imageSource "
         "MandalaView"},
        {[] {
             // The zoom has a fixed two decimals, so 1.5 is expected as "1.50", while general
             // values such as the volume 1.0 above are expected as "1".
             ScreenshotTakenEvent("L", "C", "S", "T", Source::FinishLevel, 1.5f, Size::Square).PostEvent();
         },
         "screenShotTaken levelName L chunkName C sceneName S cameraTargetName T imageSource FinishLevel "
         "zoomLevel 1.50 captureSize Square"},
        {[] {
             // Failure is the outcome to test here, because Success is also the member's default
             // value.
             ScreenshotSharedEvent("L", "C", "S", "T", Source::PauseMenu, 2.0f, Size::FullScreen, "Gallery",
                                   ScreenshotSharedEvent::ShareResult::Failure)
                 .PostEvent();
         },
         "screenShotShared levelName L chunkName C sceneName S cameraTargetName T imageSource PauseMenu "
         "zoomLevel 2.00 captureSize FullScreen sharedOn Gallery shareResult Failure"},
        {[] { VisitPageEvent("Level1", "Credits", "https://example.org/a-b").PostEvent(); },
         "visitPage levelName Level1 pageName Credits pageUrl https://example.org/a-b"},
    };
    for (const auto& row : rows) {
        // A new recorder for each row makes the count of one below belong to that row alone.
        Recorded r;
        row.post();
        // This must be an ASSERT: with no event recorded, the next line would read past the end of
        // the vector. The row's text is printed because the loop gives no other hint of which row
        // failed.
        ASSERT_EQ(r.provider->events.size(), 1u) << row.line;
        EXPECT_EQ(r.provider->events[0], row.line);
    }
}

TEST(AnalyticsEvents, NumbersFollowTheCultureDecimalMark) {
    Recorded r;
    // The mark is set before posting because the numbers become text inside PostEvent.
    engine::NumberCulture::SetDecimalMark(',');
    ScreenshotTakenEvent("L", "C", "S", "T", Source::PauseMenu, 1.5f, Size::Square).PostEvent();
    ChunkPerformanceEvent("L", "C", 12.5f).PostEvent();
    ASSERT_EQ(r.provider->events.size(), 2u);
    // The space after "1,50" fixes the end of the value, so a third decimal would fail the check.
    EXPECT_NE(r.provider->events[0].find("zoomLevel 1,50 "), std::string::npos) << r.provider->events[0];
    // The frame rate is the last value of its line, so no space follows it here. 12.5 takes the
    // general format, which shows that both number formats follow the mark.
    EXPECT_NE(r.provider->events[1].find("averageFps 12,5"), std::string::npos) << r.provider->events[1];
}

}  // namespace
