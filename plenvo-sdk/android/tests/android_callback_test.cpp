/*
 * Checks how AndroidCallback passes service events on to the access and social APIs, and what
 * becomes of them when those APIs cannot take them. One test calls the callback directly on a
 * platform object with no-op APIs and compares the log. Another sends events through the simulated
 * service, finds them queued, and steps one frame to see the change raised. The last feeds raw
 * text to the event id reader. Log comparisons are exact and ordered, so each test clears the log
 * just before its own events.
 */
#include "plenvo-sdk/android/android_callback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/common/mobile_access_api.h"
#include "plenvo-sdk/common/social_api.h"

namespace Plenvo::Games::testing {
namespace {

/// An Android platform object whose access and social factories give the no-op APIs.
class NoOpFactoriesSdk final : public AndroidSdk {
  public:
    // The qualified call runs the base class factory even though this class derives from
    // AndroidSdk, so the object stays an Android one while its APIs are not the Android types.
    std::unique_ptr<Player::Access::IAccessApi> CreateAccessApi() override {
        return PlatformSdk::CreateAccessApi();
    }
    std::unique_ptr<Social::ISocialApi> CreateSocialApi() override { return PlatformSdk::CreateSocialApi(); }
};

TEST_F(AndroidLayerTest, EventsWithoutTheirApisAreLoggedByIdAndDropped) {
    Start();
    NoOpFactoriesSdk sdk;
    AndroidCallback callback(&sdk);
    world.log().Clear();
    // The service's thread: the APIs are read (and made) there for the first time.
    std::thread service([&] {
        // Both event bodies carry player ids, p2 and p9, which the log checks below look for. The
        // third event is not JSON, so its id is logged as <unreadable>, yet it still takes the
        // same path to the null client line.
        callback.onPvEvent(SimulatedService::EventMessage("onUserStateChange",
                                                          SimulatedService::AccessChangeMessage("p2", "p1")));
        callback.onSocialEvent(R"({"eventId":"friendRequest","eventMsg":"{\"from\":\"p9\"}"})");
        callback.onPvEvent("not json at all");
    });
    // The thread uses the local callback by reference, so it must end before the log is compared
    // and before the callback goes out of scope.
    service.join();

    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"PlenvoAndroidCallback onPvEvent onUserStateChange",
                                        "onPvEvent failed due to null player access client",
                                        "PlenvoAndroidCallback onSocialEvent friendRequest",
                                        "onSocialEvent failed due to null social client",
                                        "PlenvoAndroidCallback onPvEvent <unreadable>",
                                        "onPvEvent failed due to null player access client"}));
    for (const auto& line : world.log().Lines()) {
        EXPECT_EQ(line.message.find("p2"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("p9"), std::string::npos) << line.message;
    }
}

TEST_F(AndroidLayerTest, EventsReachTheAndroidApisWhichAreMadeOnceFromTheServicesThread) {
    Start();
    service->GrantAccessNow();
    // Granting access may log lines of its own; clearing here keeps them out of the exact list
    // compared below.
    world.log().Clear();
    service->SwitchPlayer({"p2", "Bea"});
    service->SendSocialEvent(R"({"eventId":"friendRequest","eventMsg":"{\"from\":\"p9\"}"})");

    // The access API is read for the first time from the service's thread while another thread reads
    // it too: one object, made under the creation lock.
    std::atomic<Player::Access::IAccessApi*> other{nullptr};
    std::thread reader([&] { other = Sdk().AccessApi(); });
    service->Flush();
    reader.join();
    EXPECT_EQ(other.load(), Sdk().AccessApi());

    auto* access = dynamic_cast<Player::Access::MobileAccessApi*>(Sdk().AccessApi());
    ASSERT_NE(access, nullptr);
    // The switch is held in the queue and not raised yet, which is why a listener added further
    // down still receives it.
    EXPECT_EQ(access->QueuedEvents(), 1u);
    auto* social = dynamic_cast<Social::SocialApi*>(Sdk().SocialApi());
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->QueuedEvents(), 1u);
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"PlenvoAndroidCallback onPvEvent onUserStateChange",
                                        "Enqueue plenvoEvent onUserStateChange",
                                        "PlenvoAndroidCallback onSocialEvent friendRequest"}));

    // The access API's Tick hangs on the platform object's pump: the next frame raises the change.
    int changes = 0;
    access->AddOnPlayerAccessChanged([&](const Player::Access::PlayerAccessEvent& change) {
        EXPECT_EQ(change.EventType(), Player::Access::PlayerAccessEventType::PlayerSwitched);
        ++changes;
    });
    world.Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(access->QueuedEvents(), 0u);
}

// A numeric id, an array in place of an object and bytes that are not valid UTF-8 all give the
// same placeholder, so a caller gets printable text whatever arrives.
TEST(AndroidCallback, EventIdOfReadsOnlyAnEventObjectsId) {
    EXPECT_EQ(AndroidCallback::EventIdOf(R"({"eventId":"onPlenvoUiHidden","eventMsg":""})"),
              "onPlenvoUiHidden");
    EXPECT_EQ(AndroidCallback::EventIdOf(R"({"eventId":5})"), "<unreadable>");
    EXPECT_EQ(AndroidCallback::EventIdOf("[1,2]"), "<unreadable>");
    EXPECT_EQ(AndroidCallback::EventIdOf("\xff\xfe"), "<unreadable>");
}

}  // namespace
}  // namespace Plenvo::Games::testing
