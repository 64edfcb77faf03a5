/*
 * Exercises the attribution provider against a recorded SDK: its single start, the permission
 * question, and the silence between two players. Each test builds an Attribution fixture, starts
 * sessions on the provider directly, without the facade, and reads the SDK's static record. Where
 * permission matters, an installed profile SDK supplies the answer, and it must be set before
 * StartSession, which is when the provider asks.
 */
#include "game/editions/analytics/zephlo_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "game/editions/attribution/zephlo_config.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "game/editions/register_editions_types.h"
#include "platform/attribution/attribution_sdk.h"
#include "testkit/content_resources.h"
#include "testkit/game/recording_plenvo_sdk.h"
#include "testkit/test_world.h"

namespace {

using platform::attribution::AttributionSdk;
using Lines = std::vector<std::string>;

struct Attribution {
    testkit::TestWorld world;
    testkit::ContentResources content;  // the shipped attribution settings
    ZephloProvider provider;
    Attribution() { RegisterEditionsTypes(); }
};

TEST(ZephloProvider, StartsTheSdkOnceWithTheSettingsAndLaterOnlyChangesTheCustomer) {
    Attribution a;
    // An empty id returns before the SDK is touched and leaves the provider unstarted, so "p1"
    // below still gets the full start.
    a.provider.StartSession("");
    EXPECT_TRUE(AttributionSdk::calls().empty());

    a.provider.StartSession("p1");
    const ZephloConfig* config = ZephloConfig::Load();
    ASSERT_NE(config, nullptr);
    // The record shows the key only by its length, hence "key:22" below; the key itself is
    // compared separately.
    EXPECT_EQ(config->developerKey.size(), 22u);
    EXPECT_EQ(AttributionSdk::calls(),
              (Lines{"init " + config->appId + " key:22 callback:none", "setCustomerUserId p1", "start"}));
    EXPECT_EQ(AttributionSdk::developerKey(), config->developerKey);
    EXPECT_NE(engine::GameObject::Find(ZephloInAppEvents::kObjectName), nullptr);
    EXPECT_TRUE(a.provider.isInitialised);

    a.provider.StartSession("p2");
    EXPECT_EQ(AttributionSdk::calls().back(), "setCustomerUserId p2");
    // Three calls from the first start plus one change of customer make four, so there was no
    // second init or start.
    EXPECT_EQ(AttributionSdk::calls().size(), 4u);

    // Neither setting reaches the log.
    for (const engine::LogLine& line : a.world.log().Lines()) {
        EXPECT_EQ(line.message.find(config->developerKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(config->appId), std::string::npos) << line.message;
    }
}

// The player's permission is asked wherever the profile handler exists, on every platform; without a
// handler the SDK starts.
TEST(ZephloProvider, ThePermissionIsAskedOnEveryPlatformWhereTheHandlerExists) {
    // The expected start is "no handler, or allowed", whatever the platform. Without a handler the
    // allowed column is not used.
    const struct {
        engine::RuntimePlatform platform;
        bool handler;
        bool allowed;
        bool starts;
    } rows[] = {
        {engine::RuntimePlatform::LinuxPlayer, true, false, false},
        {engine::RuntimePlatform::LinuxPlayer, true, true, true},
        {engine::RuntimePlatform::Android, true, false, false},
        {engine::RuntimePlatform::Android, true, true, true},
        {engine::RuntimePlatform::LinuxPlayer, false, false, true},
        {engine::RuntimePlatform::Android, false, false, true},
    };
    for (const auto& row : rows) {
        Attribution a;
        engine::Application::SetPlatform(row.platform);
        // Filled only for rows with a handler. It is declared after the fixture, so it goes away
        // first at the end of each row and the next row does not inherit it.
        std::optional<testkit::InstalledPlenvoSdk> plenvo;
        if (row.handler) plenvo.emplace(true, row.allowed);
        a.provider.StartSession("p1");
        EXPECT_EQ(AttributionSdk::started(), row.starts)
            << engine::ToString(row.platform) << " handler " << row.handler << " allowed " << row.allowed;
        // The platform is static state and would otherwise carry over into later tests.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }
}

TEST(ZephloProvider, AfterASwitchToARefusingPlayerNothingIsSentUntilAnAllowingPlayerStarts) {
    Attribution a;
    testkit::InstalledPlenvoSdk plenvo(true, true);
    a.provider.StartSession("p1");
    // Gives the newly made events object a frame for its set-up before it is looked up.
    a.world.Step();
    ZephloInAppEvents* events = ZephloInAppEvents::Instance().Get();
    ASSERT_NE(events, nullptr);
    // Drops what p1's start recorded; the SDK's customer id is not part of this and is still "p1"
    // further down.
    AttributionSdk::ClearRecord();

    a.provider.Stop();
    // Changed between the stop and the start, as in a profile switch, because StartSession reads
    // the permission afresh.
    plenvo.sdk->telemetry.allowAttribution = false;
    a.provider.StartSession("p2");
    events->SendTutorialCompleteEvent();
    a.world.Step(61 * 60);  // a minute of play: the engagement event would be due
    EXPECT_TRUE(AttributionSdk::events().empty());
    // A refused start returns before setting the id, so the SDK still holds p1. That is why events
    // have to be held: one sent now would be credited to the wrong player.
    EXPECT_EQ(AttributionSdk::customerUserId(), "p1");

    a.provider.Stop();
    plenvo.sdk->telemetry.allowAttribution = true;
    a.provider.StartSession("p3");
    events->SendTutorialCompleteEvent();
    // Exactly one: the tutorial event sent while p2 was playing was dropped, not queued for the
    // release.
    ASSERT_EQ(AttributionSdk::events().size(), 1u);
    EXPECT_EQ(AttributionSdk::events()[0].name, "af_tutorial_completion");
    EXPECT_EQ(AttributionSdk::events()[0].customerUserId, "p3");
}

}  // namespace
