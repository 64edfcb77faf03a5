/*
 * Sends one full session through the SDK and compares the record as a whole, then checks that an
 * engine reset empties it.
 */
#include "platform/attribution/attribution_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace platform::attribution {
namespace {

TEST(AttributionSdk, KeepsInitIdStartAndEventsInOrderWithoutTheKey) {
    // The key has 22 letters, which is the "key:22" expected below; no callback object is given,
    // hence "callback:none".
    AttributionSdk::Init("abcdefghij0123456789XY", "id123456");
    AttributionSdk::SetCustomerUserId("p1");
    AttributionSdk::Start();
    AttributionSdk::SendEvent("af_login");
    AttributionSdk::SendEvent("cumulative_session_time", {{"timeInMinutes", "3"}});
    EXPECT_EQ(AttributionSdk::calls(),
              (std::vector<std::string>{"init id123456 key:22 callback:none", "setCustomerUserId p1", "start",
                                        "event af_login", "event cumulative_session_time timeInMinutes=3"}));
    // Stops the test here on a wrong count, since the lines below index both events.
    ASSERT_EQ(AttributionSdk::events().size(), 2u);
    EXPECT_FALSE(AttributionSdk::events()[0].values.has_value());
    EXPECT_EQ(AttributionSdk::events()[1].values->at("timeInMinutes"), "3");
    EXPECT_EQ(AttributionSdk::events()[1].customerUserId, "p1");
    engine::Engine::Reset();
    EXPECT_TRUE(AttributionSdk::calls().empty());
    EXPECT_FALSE(AttributionSdk::initialised());
}

}  // namespace
}  // namespace platform::attribution
