/*
 * Drives the event path of MobileAccessApi without a service: AddPlenvoEvent parses and queues an
 * event's text, and Tick takes events from the queue and raises the handlers on the calling
 * thread. The fixture subscribes to the shown, hidden and access-changed events and records what
 * arrives, so a test queues text, calls Tick and compares the records and the captured log. The
 * tests cover how access messages are classified, where bad input is dropped, the order of
 * dispatch, handlers that throw, and queueing from another thread.
 */
#include "plenvo-sdk/common/mobile_access_api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threading/completion_source.h"
#include "plenvo-sdk/common/pv_log.h"
#include "testkit/test_world.h"

namespace Plenvo::Games::Player::Access {
namespace {

/// The event handling of MobileAccessApi without a service behind it.
class EventsOnly final : public MobileAccessApi {
  public:
    // The base gets null here, so the tests keep to queueing, Tick and the handler lists.
    EventsOnly() : MobileAccessApi(nullptr) {}
    // Gives a task already completed with code -1; no test here calls it.
    engine::Task<PlenvoResult<PlayerAccessInfo>> RequestPlayerAccess() override {
        engine::CompletionSource<PlenvoResult<PlayerAccessInfo>> source;
        source.TrySetResult(PlenvoResult<PlayerAccessInfo>(-1, "none"));
        return source.GetTask();
    }
};

// The message travels as a string inside the outer JSON, so dump escapes its quotes: {"a":1} is
// sent as "{\"a\":1}" and has to be parsed a second time by the receiver.
std::string Event(const std::string& id, const std::string& message) {
    return nlohmann::json{{"eventId", id}, {"eventMsg", message}}.dump();
}

class MobileAccessApiTest : public ::testing::Test {
  protected:
    // Subscribes ahead of the test body, so the fixture's handlers stand first in each list and
    // run before those a test adds.
    MobileAccessApiTest() {
        api.AddOnPlenvoUIShown([this] { raised.push_back("shown"); });
        api.AddOnPlenvoUIHidden([this] { raised.push_back("hidden"); });
        api.AddOnPlayerAccessChanged([this](const PlayerAccessEvent& change) {
            changes.push_back(change);
            raised.push_back(std::string("changed ") + ToString(change.EventType()));
        });
    }
    // Declared before api, so the captured log exists for the whole life of api.
    testkit::TestWorld world;
    EventsOnly api;
    // One entry per callback, in the order raised across the three events; changes keeps the full
    // access events beside it.
    std::vector<std::string> raised;
    std::vector<PlayerAccessEvent> changes;
};

TEST_F(MobileAccessApiTest, AccessMessagesGiveTheirChangeOrAreDroppedWithOneLine) {
    // current and previous are the player ids expected on each side, null where that side must be
    // absent.
    struct Case {
        const char* name;
        std::string message;
        std::optional<PlayerAccessEventType> type;  // none: dropped
        const char* current;
        const char* previous;
    };
    // Its event cannot be written by a JSON writer: the service's text, byte for byte.
    const std::string notUtf8 =
        "{\"eventId\":\"onUserStateChange\",\"eventMsg\":\"{\\\"current\\\":{\\\"playerId\\\":"
        "\\\"\xc3\x28\\\"}}\"}";
    // The type follows from which sides carry a player id: current alone is a gain, both a switch,
    // and no current a loss, even when neither is there. An empty id or an empty object counts as
    // an absent side, while a side or an id of the wrong JSON type drops the whole message.
    const Case cases[] = {
        {"current only", R"({"current":{"playerId":"p1"}})", PlayerAccessEventType::AccessGained, "p1",
         nullptr},
        {"previous without an id", R"({"current":{"playerId":"p1"},"previous":{"playerId":""}})",
         PlayerAccessEventType::AccessGained, "p1", nullptr},
        {"previous an empty object", R"({"current":{"playerId":"p1"},"previous":{}})",
         PlayerAccessEventType::AccessGained, "p1", nullptr},
        {"both", R"({"current":{"playerId":"p2"},"previous":{"playerId":"p1"}})",
         PlayerAccessEventType::PlayerSwitched, "p2", "p1"},
        {"previous only", R"({"previous":{"playerId":"p1"}})", PlayerAccessEventType::AccessLost, nullptr,
         "p1"},
        {"neither", "{}", PlayerAccessEventType::AccessLost, nullptr, nullptr},
        {"not JSON", "current=p1", std::nullopt, nullptr, nullptr},
        {"a player id that is a number", R"({"current":{"playerId":7}})", std::nullopt, nullptr, nullptr},
        {"a side that is not an object", R"({"current":"p1"})", std::nullopt, nullptr, nullptr},
        {"not UTF-8", notUtf8, std::nullopt, nullptr, nullptr},
        {"a list", "[]", std::nullopt, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.log().Clear();
        // A dropped row gives one of these, which one depends on the row; the counts below check it.
        world.log().AllowError("an access change was dropped");
        world.log().AllowError("a service event was dropped");
        raised.clear();
        changes.clear();
        // The notUtf8 row is already a complete event. Passing it through Event would make dump
        // throw, since 0xc3 opens a two-byte sequence and 0x28 cannot continue it.
        api.AddPlenvoEvent(c.message == notUtf8 ? notUtf8 : Event("onUserStateChange", c.message));
        api.AddPlenvoEvent(Event("onPlenvoUiHidden", ""));  // the pump goes on behind a dropped one
        api.Tick();
        ASSERT_EQ(raised.back(), "hidden");
        if (!c.type) {
            // Just the "hidden" queued behind it, so the dropped message raised nothing.
            EXPECT_EQ(raised.size(), 1u);
            EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
            continue;
        }
        // An ASSERT, because the lines below index changes[0].
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].EventType(), *c.type);
        EXPECT_EQ(changes[0].Current().has_value(), c.current != nullptr);
        if (c.current) {
            EXPECT_EQ(changes[0].Current()->PlayerId(), c.current);
        }
        EXPECT_EQ(changes[0].Previous().has_value(), c.previous != nullptr);
        if (c.previous) {
            EXPECT_EQ(changes[0].Previous()->PlayerId(), c.previous);
        }
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(MobileAccessApiTest, UnreadableEventsAreDroppedAtTheQueueWithOneLine) {
    world.log().ExpectError("a service event was dropped");
    // Well formed and with a known id; what sets it apart is its length, 1,048,576 bytes of
    // message before the envelope is added.
    const std::string oneMegabyte = Event("onPlenvoUiHidden", std::string(1024 * 1024, 'x'));
    // Five different faults: text that is not JSON, a numeric id, bytes that are not UTF-8,
    // excessive length, and a message that is an object where a string is required.
    const std::string events[] = {"not json", R"({"eventId":5,"eventMsg":""})", "\xff\xfe", oneMegabyte,
                                  R"({"eventId":"onPlenvoUiHidden","eventMsg":{}})"};
    for (const std::string& event : events) api.AddPlenvoEvent(event);
    // Checked before any Tick, so the events were refused by AddPlenvoEvent itself and not during
    // dispatch.
    EXPECT_EQ(api.QueuedEvents(), 0u);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 5);
    // The error line for the long event must not quote its payload; a run of 100 x's would give
    // that away.
    EXPECT_FALSE(world.log().Contains(std::string(100, 'x')));
    // A good event afterwards still gets through, and "shown" as the sole record proves that none
    // of the five reached a handler.
    api.AddPlenvoEvent(Event("onPlenvoUiVisible", ""));
    api.Tick();
    EXPECT_EQ(raised, (std::vector<std::string>{"shown"}));
}

TEST_F(MobileAccessApiTest, EventsAreRaisedInArrivalOrderAndAnUnknownIdEndsTheFramesDispatch) {
    world.log().ExpectError("is not implemented");
    api.AddPlenvoEvent(Event("onPlenvoUiVisible", ""));
    api.AddPlenvoEvent(Event("onUserStateChange", R"({"current":{"playerId":"p1"}})"));
    api.AddPlenvoEvent(Event("onPlenvoUiHidden", ""));
    api.AddPlenvoEvent(Event("onSomethingNew", "{}"));
    api.AddPlenvoEvent(Event("onPlenvoUiVisible", ""));
    // Drops whatever queueing logged, so the information lines compared below are those of Tick.
    world.log().Clear();
    api.Tick();
    EXPECT_EQ(raised, (std::vector<std::string>{"shown", "changed AccessGained", "hidden"}));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "the event 'onSomethingNew' is not implemented"), 1);
    // Both id lines come before the change they belong to. The player is shown as a digest, and
    // the previous line ends at its equals sign because there was no previous player.
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"OnPlenvoUIShown", "  currentPlayerId=" + PvLog::IdDigest("p1"),
                                        "  previousPlayerId=", "OnPlayerAccessChanged AccessGained",
                                        "OnPlenvoUIHidden"}));
    // Of the five queued, Tick took four: the three it raised and the unknown one, which is
    // consumed and not retried.
    EXPECT_EQ(api.QueuedEvents(), 1u);  // the one behind waits for the next frame
    api.Tick();
    EXPECT_EQ(raised.back(), "shown");
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(api.QueuedEvents(), 0u);
}

TEST_F(MobileAccessApiTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    world.log().ExpectError("a handler of OnPlenvoUIHidden threw");
    // Stands between the fixture's handler and the counting one, so after reaching 1 shows that
    // the raise went on past the exception.
    api.AddOnPlenvoUIHidden([] { throw std::runtime_error("boom"); });
    int after = 0;
    api.AddOnPlenvoUIHidden([&] { ++after; });
    api.AddPlenvoEvent(Event("onPlenvoUiHidden", ""));
    EXPECT_NO_THROW(api.Tick());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST_F(MobileAccessApiTest, EventsQueuedFromAnotherThreadWhileTheMainThreadDrainsArriveInOrder) {
    constexpr int kEvents = 500;
    // This thread does nothing but queue. The handlers run inside Tick on the test's own thread,
    // so changes and raised need no lock.
    std::thread service([&] {
        // For i = 7 the message is {"current":{"playerId":"p7"}}, which makes the id carry its
        // place in the sequence.
        for (int i = 0; i < kEvents; ++i)
            api.AddPlenvoEvent(
                Event("onUserStateChange", R"({"current":{"playerId":"p)" + std::to_string(i) + "\"}}"));
    });
    // Handlers change from another thread meanwhile: the list is swapped, never locked while raised.
    std::thread subscriber([&] {
        // Removes by the id that Add returned, so the fixture's own handler stays subscribed.
        for (int i = 0; i < 100; ++i) api.RemoveOnPlenvoUIShown(api.AddOnPlenvoUIShown([] {}));
    });
    while (changes.size() < static_cast<std::size_t>(kEvents)) api.Tick();
    // Both threads use api by reference and must end before the fixture is destroyed.
    service.join();
    subscriber.join();
    // Position i must hold player "p" plus i, so a lost, repeated or reordered event shows up as a
    // mismatch.
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(changes[i].Current()->PlayerId(), "p" + std::to_string(i));
}

}  // namespace
}  // namespace Plenvo::Games::Player::Access
