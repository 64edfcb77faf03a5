/*
 * Checks telemetry and social events in a started Android layer. Telemetry goes outwards: each
 * event's name and JSON cross the bridge, and the attribution setting is asked of the service.
 * Social events come in from the service and land in a queue of limited size, which another thread
 * may read while it fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "plenvo-sdk/android/android_social_api.h"
#include "plenvo-sdk/android/android_telemetry_api.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/api/in_game_events.h"

namespace Plenvo::Games::testing {
namespace {

using namespace Performance::Telemetry;

TEST_F(AndroidLayerTest, TelemetrySendsEachEventsNameAndJsonAndAsksTheServiceAboutAttribution) {
    Start();
    ASSERT_NE(dynamic_cast<AndroidTelemetryApi*>(Sdk().TelemetryApi()), nullptr);
    EXPECT_TRUE(Sdk().IsTelemetryFeatureSupported());
    world.log().Clear();
    ITelemetryApi& telemetry = *Sdk().TelemetryApi();
    telemetry.LogEvent(NewGameStart());
    telemetry.LogEvent(FirstTimeUserExperienceStepComplete(1, std::string("intro"), std::nullopt));
    const std::vector<platform::plenvo::SentEvent> sent = service->SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, NewGameStart().name);
    // An event without fields is still sent with an empty JSON object, not with empty text.
    EXPECT_EQ(sent[0].json, "{}");
    EXPECT_EQ(sent[1].name, "game.inGame.FTUEStepComplete");
    EXPECT_EQ(sent[1].json,
              FirstTimeUserExperienceStepComplete(1, std::string("intro"), std::nullopt).ToJson());

    // The setting is flipped between two reads, so a value remembered from the first would fail
    // the second.
    service->SetPlayerAttribution(true);
    EXPECT_TRUE(telemetry.ShouldEnablePlayerAttribution());
    service->SetPlayerAttribution(false);
    EXPECT_FALSE(telemetry.ShouldEnablePlayerAttribution());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "PlenvoSdkAndroidImpl LogInGameEvent"), 2);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Info, "PlenvoSdkAndroidImpl ShouldEnablePlayerAttribution"),
              2);

    // A bridge fault: the event is dropped with a line, attribution stays off.
    world.log().ExpectError("SdkBridge: ");
    AndroidBridge::Get().InjectError(platform::plenvo::kSdkEntryClass, "sendCLEvent", "dead object");
    AndroidBridge::Get().InjectError(platform::plenvo::kSdkEntryClass, "shouldEnablePlayerAttribution",
                                     "dead object");
    // The service would now answer true, so the false below can only come from the broken call.
    service->SetPlayerAttribution(true);
    EXPECT_NO_THROW(telemetry.LogEvent(GameComplete()));
    EXPECT_FALSE(telemetry.ShouldEnablePlayerAttribution());
    // Still the two events from the first half; GameComplete was not sent.
    EXPECT_EQ(service->SentEvents().size(), 2u);
}

TEST_F(AndroidLayerTest, SocialEventsFromTheServicesThreadAreParsedAndQueuedUpToABound) {
    Start();
    auto* social = dynamic_cast<Social::AndroidSocialApi*>(Sdk().SocialApi());
    ASSERT_NE(social, nullptr);
    world.log().ExpectError("a social event was dropped");
    // Sends three more events than the queue holds, so the queue ends full and three are dropped.
    // The text that is not JSON adds nothing to that count, and the three drops share one error
    // line.
    for (std::size_t i = 0; i < Social::SocialApi::kMaxQueuedEvents + 3; ++i)
        service->SendSocialEvent(SimulatedService::EventMessage("friendRequest", "{}"));
    service->SendSocialEvent("not json");
    // Read on the main thread while the service's thread fills the queue.
    std::size_t seen = 0;
    std::thread reader([&] { seen = social->QueuedEvents(); });
    service->Flush();
    reader.join();
    // The reader may run at any point while the queue fills, so only the upper bound is certain.
    // Joining first makes it valid to read seen here.
    EXPECT_LE(seen, Social::SocialApi::kMaxQueuedEvents);
    EXPECT_EQ(social->QueuedEvents(), Social::SocialApi::kMaxQueuedEvents);
    EXPECT_EQ(social->DroppedEvents(), 3u);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "a social event was dropped"), 1);
}

}  // namespace
}  // namespace Plenvo::Games::testing
