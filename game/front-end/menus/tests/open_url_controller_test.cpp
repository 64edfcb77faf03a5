// The outside links through clicks on bound buttons: each reports the visit (level, page, address) and
// then opens the address; with empty addresses the cross-sell and store links do nothing and the others
// hand the empty address over.

#include "game/front-end/menus/open_url_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/register_flow_types.h"
#include "game/front-end/menus/external_url.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/recording_analytics.h"

namespace {

using Names = std::vector<std::string>;

// One row drives a whole click: operation is the name of the bound controller method, the name of
// the button and the last part of the address written for it, so no two rows share an address.
struct Link {
    const char* operation;
    std::string ExternalURL::*address;  // null: the edition has none
    const char* pageName;
    // True when a click with an empty address must add neither an event nor an opened address;
    // false when both are still expected, with the empty address in them.
    bool emptyDoesNothing;
};

const Link kLinks[] = {
    {"GoToFacebook", &ExternalURL::facebook, "Facebook", false},
    {"GoToInstagram", &ExternalURL::instagram, "Instagram", false},
    {"GoToTwitter", &ExternalURL::twitter, "Twitter", false},
    {"GoToTumblr", &ExternalURL::tumblr, "Tumblr", false},
    {"GoToMerch", &ExternalURL::merch, "Merch", false},
    {"GoToPlayingForPlanet", &ExternalURL::playingForPlanet, "PlayingForThePlanet", false},
    {"GoToGameSite", &ExternalURL::gameSite, "GameSite", false},
    {"GoToQN1CrossSell", &ExternalURL::qn1CrossSellGooglePlayPlenvo, "QN1CrossSell", true},
    {"GoToQN3CrossSell", &ExternalURL::qn3CrossSellGooglePlayPlenvo, "QN1CrossSell", true},
    {"GoToCustomerSupport", &ExternalURL::plenvoCustomerSupport, "CustomerSupport", false},
    {"GoToBrasketGamesStore", nullptr, "BrasketGamesStore", true},
};

// Builds the controller with its links reachable in one of two ways: through the level map of a
// flow service, or set straight on the controller when there is no flow service. The tests fill in
// addresses through links afterwards.
struct LinkScene {
    frontendtest::FrontEndScene s;
    std::shared_ptr<testkit::RecordingAnalytics> analytics = std::make_shared<testkit::RecordingAnalytics>();
    ExternalURL* links = engine::Object::Create<ExternalURL>();
    OpenURLController* controller = nullptr;

    explicit LinkScene(bool withFlow) {
        RegisterFlowTypes();
        GameAnalytics::SetAnalyticsProvider(analytics);
        engine::SceneManager::GetActiveScene()->name = "FrontEnd";
        if (withFlow) {
            GameFlowService::ForceStartSequenceOff();  // a front end plays no title card
            auto* map = engine::Object::Create<LevelMap>();
            map->externalURL = links;
            s.world().Spawn<GameFlowService>("Game Flow")->levelMap = engine::Ref<LevelMap>(map);
        }
        controller = s.world().Spawn<OpenURLController>("Links");
        if (!withFlow) controller->_externalURL = links;
        s.world().Step();
    }
};

// With addresses set, 10 of the 11 rows report and open, since the store has no address in either
// pass. With empty addresses 8 do, because the two cross-sell rows drop out as well.
TEST(OpenURLController, EachLinkReportsItsVisitThenOpensItsAddress) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty addresses" : "addresses set");
        LinkScene l(true);
        // The addresses are written after the scene has been built and stepped, so the controller
        // has to read them at the click and not keep copies from its start.
        for (const Link& link : kLinks)
            if (link.address != nullptr)
                l.links->*link.address = empty ? "" : std::string("https://example.org/") + link.operation;
        // Both lists grow from link to link and are compared whole after each click, so a missing,
        // doubled or misordered entry shows at the link that caused it.
        Names expectedEvents;
        Names expectedOpened;
        for (const Link& link : kLinks) {
            SCOPED_TRACE(link.operation);
            const std::string address = link.address != nullptr ? l.links->*link.address : std::string();
            engine::Button* button = l.s.BoundButton(link.operation, l.controller, link.operation);
            l.s.Click(button);
            if (!(address.empty() && link.emptyDoesNothing)) {
                expectedEvents.push_back(std::string("visitPage levelName FrontEnd pageName ") +
                                         link.pageName + " pageUrl " + address);
                expectedOpened.push_back(address);
            }
            EXPECT_EQ(l.analytics->Of("visitPage"), expectedEvents);
            EXPECT_EQ(engine::Application::GetOpenedURLs(), expectedOpened);
        }
    }
}

TEST(OpenURLController, WithoutAFlowServiceTheLevelIsUnknownAndWithoutLinksALinkSaysSo) {
    LinkScene l(false);
    l.links->twitter = "https://example.org/t";
    l.controller->GoToTwitter();
    EXPECT_EQ(l.analytics->Of("visitPage"),
              Names{"visitPage levelName [unknown] pageName Twitter pageUrl https://example.org/t"});
    // With the link list taken away, the call must log the error and stop before reporting: the
    // counts below stay at the single Twitter visit.
    l.controller->_externalURL = {};
    l.s.world().log().ExpectError("No link list");
    l.controller->GoToFacebook();
    EXPECT_EQ(l.analytics->Of("visitPage").size(), 1u);
    EXPECT_EQ(engine::Application::GetOpenedURLs(), Names{"https://example.org/t"});
}

}  // namespace
