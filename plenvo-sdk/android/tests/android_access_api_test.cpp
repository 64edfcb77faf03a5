/*
 * Drives the access API of a started Android layer against a simulated service and checks the
 * bridge calls, the answers, the order of raised events and what the log reveals. The fixture
 * starts the layer and then clears the log and the recorded calls, so a test sees what its own
 * actions caused. Requests are finished with Await, while events sent by the service wait for
 * world.Step.
 */
#include "plenvo-sdk/android/android_access_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/threading/main_thread.h"
#include "platform/android/android_player.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::testing {
namespace {

using Player::Access::AndroidAccessApi;
using Player::Access::PlayerAccessEvent;

class AccessTest : public AndroidLayerTest {
  protected:
    AccessTest() {
        Start();
        // The tests compare whole lists of lines and calls, which would otherwise include those of
        // the start-up.
        world.log().Clear();
        AndroidBridge::Get().ClearCalls();
    }
    Player::Access::IAccessApi& Access() { return *Sdk().AccessApi(); }
    const std::string entry = platform::plenvo::kSdkEntryClass;
};

TEST_F(AccessTest, RequestPlayerAccessAsksTheServiceAndAnswersItsPlayerOrItsError) {
    // Makes sure the Android implementation is installed and not the no-op one.
    ASSERT_NE(dynamic_cast<AndroidAccessApi*>(&Access()), nullptr);
    auto granted = Access().RequestPlayerAccess();
    // Has to be checked before Await: it shows that the service does not answer inside the call.
    EXPECT_FALSE(granted.IsCompleted());
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Android RequestPlayerAccess"}));
    ASSERT_EQ(AndroidBridge::Get().Calls().size(), 1u);
    // The recorded text ends in the thread's label, so this also checks that the service is asked
    // from the main thread.
    EXPECT_EQ(AndroidBridge::Get().Calls()[0].ToString(),
              entry + ".requestPlayerAccess(@" + platform::plenvo::kResultCallbackInterface + ") [main]");
    auto result = Await(granted);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Error());
    EXPECT_EQ(result->Data().PlayerId(), "p1");

    // Set after the first request was answered, so it affects the second one; code and message
    // must arrive unchanged.
    service->RefuseAccess(-4, "Player access refused");
    auto refused = Await(Access().RequestPlayerAccess());
    ASSERT_TRUE(refused && refused->Error());
    EXPECT_EQ(*refused->Error(), PlenvoError(-4, "Player access refused"));
}

TEST_F(AccessTest, TheAccessButtonIsShownAndHiddenWithTheCurrentActivity) {
    Access().ShowPlenvoAccessButton();
    EXPECT_TRUE(service->IsAccessButtonShown());
    Access().HidePlenvoAccessButton();
    EXPECT_FALSE(service->IsAccessButtonShown());
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Android ShowPlenvoAccessButton", "Android HidePlenvoAccessButton"}));
    // Both calls take the activity as their one argument, so they share this expected ending.
    const std::string activity = std::string("(@") + platform::android::kActivityClass + ") [main]";
    EXPECT_EQ(AndroidBridge::Get().CallsOf("showPlenvoAccessButton").at(0).ToString(),
              entry + ".showPlenvoAccessButton" + activity);
    EXPECT_EQ(AndroidBridge::Get().CallsOf("hidePlenvoAccessButton").at(0).ToString(),
              entry + ".hidePlenvoAccessButton" + activity);
}

TEST_F(AccessTest, EventsFromTheServicesThreadAreRaisedInArrivalOrderOnTheMainThreadAtTheNextPump) {
    // The unknown event sent below logs an error on purpose, so the log is told to expect it.
    world.log().ExpectError("is not implemented");
    std::vector<std::string> raised;
    auto note = [&](std::string what) {
        // The suffix appears when a handler runs on another thread, so comparing the texts checks
        // the thread too.
        raised.push_back(std::move(what) +
                         (engine::MainThread::IsMainThread() ? "" : " off the main thread"));
    };
    Access().AddOnPlenvoUIShown([&] { note("shown"); });
    Access().AddOnPlenvoUIHidden([&] { note("hidden"); });
    Access().AddOnPlayerAccessChanged([&](const PlayerAccessEvent& change) {
        note(std::string("changed ") + ToString(change.EventType()));
    });
    // Makes p1 the current player. The later change to p2 is therefore a switch with a previous
    // player, not a first sign-in.
    service->GrantAccessNow();

    // One frame: three events, an unknown one, and one behind it.
    service->SendUiVisible();
    service->SwitchPlayer({"p2", "Bea"});
    service->SendUiHidden();
    service->SendPvEvent(SimulatedService::EventMessage("onPlenvoUiMinimised", "{}"));
    service->SendUiVisible();
    // Cleared after the sends, yet the callback lines are still expected below: the service
    // delivers its events during the step.
    world.log().Clear();
    world.Step();
    // Five events were sent and three are raised. The unknown one ends this frame's dispatch, so
    // the second "shown" stays queued behind it.
    EXPECT_EQ(raised, (std::vector<std::string>{"shown", "changed PlayerSwitched", "hidden"}));
    // The ten arrival lines come before the first raised event: the queue is filled first and then
    // worked off in order. Player ids appear as digests.
    EXPECT_EQ(
        world.log().Messages(engine::LogLevel::Info),
        (std::vector<std::string>{
            "PlenvoAndroidCallback onPvEvent onPlenvoUiVisible", "Enqueue plenvoEvent onPlenvoUiVisible",
            "PlenvoAndroidCallback onPvEvent onUserStateChange", "Enqueue plenvoEvent onUserStateChange",
            "PlenvoAndroidCallback onPvEvent onPlenvoUiHidden", "Enqueue plenvoEvent onPlenvoUiHidden",
            "PlenvoAndroidCallback onPvEvent onPlenvoUiMinimised", "Enqueue plenvoEvent onPlenvoUiMinimised",
            "PlenvoAndroidCallback onPvEvent onPlenvoUiVisible", "Enqueue plenvoEvent onPlenvoUiVisible",
            "OnPlenvoUIShown", "  currentPlayerId=" + PvLog::IdDigest("p2"),
            "  previousPlayerId=" + PvLog::IdDigest("p1"), "OnPlayerAccessChanged PlayerSwitched",
            "OnPlenvoUIHidden"}));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "'onPlenvoUiMinimised' is not implemented"), 1);

    world.Step();  // the one behind the unknown event
    // Three from the first frame and one now: the unknown event was dropped rather than tried
    // again, so it does not block the queue.
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised.back(), "shown");
    service->LoseAccess();
    world.Step();
    EXPECT_EQ(raised.back(), "changed AccessLost");
}

TEST_F(AccessTest, NoPlayerIdOrLegacyIdReachesTheLogOfASignInASwitchAndAConfigurationChange) {
    // Long, distinctive values, so that finding one in a log line cannot be a coincidence.
    service->SetPlayer({"player-one-id", "Ada", "en-US", "legacy-gpid-1", "legacy-token-1"});
    ASSERT_TRUE(Await(Access().RequestPlayerAccess()));
    auto profile = Sdk().ProfilesApi()->GetCurrentProfile();
    ASSERT_FALSE(profile.Error());
    EXPECT_EQ(profile.Data()->GetLegacyGamerProfileID().Data(), "legacy-gpid-1");
    service->SwitchPlayer({"player-two-id", "Bea", "fr", "legacy-gpid-2", "legacy-token-2"});
    world.Step();
    platform::plenvo::CrashConfig config;
    config.projectId = "project";
    config.playerId = "player-two-id";
    // Leads to a crash client being made with the player's id, one more path on which an id could
    // be logged.
    service->ChangeCrashConfig(config);
    world.Step();
    ASSERT_EQ(platform::crash::CrashClient::Made().size(), 1u);
    // These digests prove that the lines about ids were written. Without them the search below
    // would also pass on a log that says nothing.
    EXPECT_TRUE(world.log().Contains("AndroidCrashReporter playerID=" + PvLog::IdDigest("player-two-id")));
    EXPECT_TRUE(world.log().Contains("GetCurrentProfile result is ID=" + PvLog::IdDigest("player-one-id")));
    EXPECT_TRUE(world.log().Contains("legacyGamerProfileId=" + PvLog::IdDigest("legacy-gpid-1")));

    for (const auto& line : world.log().Lines())
        for (const char* secret : {"player-one-id", "player-two-id", "legacy-gpid", "legacy-token"})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    // The crash client itself still receives the id.
    const platform::crash::Attributes attributes = platform::crash::CrashClient::Made()[0]->GetAttributes();
    EXPECT_NE(std::find(attributes.begin(), attributes.end(),
                        std::pair<std::string, std::string>("plenvo.player.id", "player-two-id")),
              attributes.end());
}

}  // namespace
}  // namespace Plenvo::Games::testing
