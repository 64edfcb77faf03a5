// The special chapter's analytics buttons and its front-end screen: the buttons post their keyless
// events, and the screen opens with the menu screens' cross-fade.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/editions/analytics/game_analytics.h"
#include "game/front-end/kvr/kvr_button_analytics.h"
#include "game/front-end/kvr/kvr_canvas_logic.h"
#include "game/front-end/kvr/register_kvr_types.h"
#include "game/front-end/menus/tests/menu_screen_scene.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/recording_analytics.h"

namespace {

TEST(KVRButtonAnalytics, TheTwoButtonsPostTheirEventsWithoutKeys) {
    frontendtest::FrontEndScene s(0.125f);
    RegisterKvrTypes();
    // Shared with the analytics class, so the test can still read the events after the clicks have
    // posted them.
    auto analytics = std::make_shared<testkit::RecordingAnalytics>();
    GameAnalytics::SetAnalyticsProvider(analytics);
    auto* buttons = s.world().Spawn<KVRButtonAnalytics>("KVR Analytics");
    // The click reaches the method through its registered name, so this also covers the type's
    // registration.
    engine::Button* content = s.BoundButton("Open Content", buttons, "SendOpenContentEvent");
    engine::Button* petition = s.BoundButton("Petition", buttons, "SendClickOnPetitionLink");
    s.world().Step();
    s.Click(content);
    s.Click(petition);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"kvr_open_content", "kvr_click_in_petition"}));
    // The provider is static and would outlive the test, so it is cleared for the tests that
    // follow.
    GameAnalytics::SetAnalyticsProvider(nullptr);
}

TEST(KVRCanvasLogic, OpensWithTheMenuScreensCrossFade) {
    menutest::MenuScreenScene<KVRCanvasLogic> s;
    RegisterKvrTypes();
    // The click locks input at once, before any further frame, so no second tap can interrupt the
    // cross-fade.
    s.Click(s.open);
    EXPECT_TRUE(s.InputLocked());
    // After twelve frames the fade is over: level select at 0, content at 1, and input is back on.
    s.world().Step(12);
    EXPECT_FLOAT_EQ(s.levelSelect->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.content->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.dark->alpha(), 1.0f);
    EXPECT_TRUE(s.InputOn());
}

}  // namespace
