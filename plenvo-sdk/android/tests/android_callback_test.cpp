#include "plenvo-sdk/android/android_callback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plenvo-sdk/android/tests/android_fixture.h"

namespace Plenvo::Games::testing {
namespace {

TEST_F(AndroidLayerTest, EventsWithoutTheirApisAreLoggedByIdAndDropped) {
    Start();
    world.log().Clear();
    service->SwitchPlayer({"p2", "Bea"});
    service->SendSocialEvent(R"({"eventId":"friendRequest","eventMsg":"{\"from\":\"p9\"}"})");
    service->SendPvEvent("not json at all");

    // The access API is read for the first time from the service's thread while another thread reads
    // it too: one object, made under the creation lock.
    std::atomic<Player::Access::IAccessApi*> other{nullptr};
    std::thread reader([&] { other = Sdk().AccessApi(); });
    service->Flush();
    reader.join();
    EXPECT_EQ(other.load(), Sdk().AccessApi());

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

TEST(AndroidCallback, EventIdOfReadsOnlyAnEventObjectsId) {
    EXPECT_EQ(AndroidCallback::EventIdOf(R"({"eventId":"onPlenvoUiHidden","eventMsg":""})"),
              "onPlenvoUiHidden");
    EXPECT_EQ(AndroidCallback::EventIdOf(R"({"eventId":5})"), "<unreadable>");
    EXPECT_EQ(AndroidCallback::EventIdOf("[1,2]"), "<unreadable>");
    EXPECT_EQ(AndroidCallback::EventIdOf("\xff\xfe"), "<unreadable>");
}

}  // namespace
}  // namespace Plenvo::Games::testing
