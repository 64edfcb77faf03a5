/*
 * Drives MessageCenter from a second thread, as the library does, and checks what reaches
 * PirskEvent's subscribers. Messages enter through NativeMessageConsumer, wait in a queue and
 * leave one per world.Step, while the two crash queries skip the queue and are answered in the
 * return value. Where threading does not matter, tests call Dispatch directly on the main thread.
 * Each test makes the bridge object with MessageCenter::Instance() before it sends anything.
 * Unknown methods and throwing subscribers must leave an error line and must not hold up the
 * messages behind them.
 */
#include "game/editions/pirsk/messages/message_center.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/editions/pirsk/messages/pirsk_event.h"
#include "game/editions/pirsk/messages/tests/pirsk_test_fixture.h"
#include "testkit/counting_allocator.h"

namespace Pirsk::testing {
namespace {

/// Calls the consumer from a thread of its own, as the library does; the answers, copied on that thread.
std::vector<std::string> SendFromLibraryThread(const std::vector<std::string>& messages) {
    std::vector<std::string> answers;
    std::thread library([&] {
        for (const std::string& message : messages)
            answers.emplace_back(MessageCenter::NativeMessageConsumer(message.c_str()));
    });
    // The join keeps the captured references valid for as long as the thread runs and makes its
    // writes visible here, so callers can read the answers and the queue count without a lock.
    library.join();
    return answers;
}

// The id is pasted in without JSON escaping, so it must hold no quote or backslash. Login("a")
// gives flag 0, platform 2 and open_id "a".
std::string Login(const std::string& openId) {
    return R"({"PirskMethod":"OnLoginNotify","flag":0,"platform":2,"open_id":")" + openId + R"("})";
}

using MessageCenterTest = PirskTest;

// Repeated calls must give the same pointer, and looking the object up by name must find the very
// object that carries the component.
TEST_F(MessageCenterTest, InstanceIsOnePersistentBridgeObject) {
    MessageCenter* center = MessageCenter::Instance();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(MessageCenter::Instance(), center);
    EXPECT_EQ(center->gameObject()->name, "PIRSKCallbackBridge");
    EXPECT_EQ(engine::GameObject::Find("PIRSKCallbackBridge"), center->gameObject());
    // Init is called directly so that the last logger line is the one it has just written,
    // whatever was logged before.
    center->Init();
    ASSERT_FALSE(platform::pirsk::LoggerLines().empty());
    EXPECT_EQ(platform::pirsk::LoggerLines().back().line, "Init PIRSKCallbackBridge");
    EXPECT_EQ(platform::pirsk::LoggerLines().back().tag, "PIRSK Tavik");
}

TEST_F(MessageCenterTest, MessagesFromTheLibraryThreadReachHandlersOnePerFrameInArrivalOrder) {
    MessageCenter::Instance();
    EventRecorder events;
    const auto answers = SendFromLibraryThread({Login("a"), R"({"PirskMethod":"OnShareNotify","flag":0})",
                                                R"({"PirskMethod":"OnWakeupNotify","flag":0})"});
    EXPECT_EQ(answers, (std::vector<std::string>{"", "", ""}));
    // No frame has run yet, so the three messages must still be waiting and no handler has been
    // called.
    EXPECT_EQ(MessageCenter::QueuedCount(), 3u);

    const std::vector<std::string> expected{"LoginEvent", "ShareEvent", "WakeupEvent"};
    // Frame 1 must show only LoginEvent, frame 2 adds ShareEvent and frame 3 adds WakeupEvent.
    // Comparing the whole prefix each time catches two deliveries in one frame as well as a
    // swapped order.
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        world.Step();
        EXPECT_EQ(events.order, std::vector<std::string>(expected.begin(), expected.begin() + frame))
            << frame;
    }
    EXPECT_TRUE(events.allOnMainThread);
    EXPECT_EQ(events.login.open_id, "a");
}

TEST_F(MessageCenterTest, ElevenMessagesBeforeTheFirstFrameAreAllDeliveredInOrder) {
    MessageCenter::Instance();
    std::vector<std::string> messages;
    for (int i = 0; i < 11; ++i) messages.push_back(Login("player-" + std::to_string(i)));
    SendFromLibraryThread(messages);
    ASSERT_EQ(MessageCenter::QueuedCount(), 11u);

    std::vector<std::string> ids;
    // This handler is added after the messages were queued and still gets them, because a raise
    // walks the handlers present at delivery, not those present at arrival.
    PirskEvent::Instance().LoginEvent.Add([&](const LoginRet& ret) { ids.push_back(ret.open_id); });
    // Eleven messages at one per frame need eleven frames. The twelfth would reveal a message
    // delivered twice.
    for (int frame = 0; frame < 12; ++frame) world.Step();
    // A fatal check, since the loop below indexes ids up to 10 and would read past the end of a
    // shorter list.
    ASSERT_EQ(ids.size(), 11u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(ids[i], "player-" + std::to_string(i));
}

TEST_F(MessageCenterTest, BadMessagesAreLoggedAndNothingIsQueued) {
    struct Case {
        const char* name;
        std::string message;
        const char* error;  ///< expected error line; null: none
    };
    // A missing, empty or non-text method and a top-level array share one error line, text that
    // does not parse has its own, and an empty message is ignored without any error.
    const Case cases[] = {
        {"empty", "", nullptr},
        {"empty method", R"({"PirskMethod":"","flag":0})", "Process message error! PirskMethod is null."},
        {"no method", R"({"flag":0})", "Process message error! PirskMethod is null."},
        {"method not text", R"({"PirskMethod":7})", "Process message error! PirskMethod is null."},
        {"not an object", "[1,2]", "Process message error! PirskMethod is null."},
        {"not JSON", "OnLoginNotify please", "is not JSON"},
    };
    MessageCenter::Instance();
    for (const Case& c : cases) {
        // Four cases expect the same error text, so without this clear the later ones would count
        // earlier lines too and the check for exactly one would fail.
        world.log().Clear();
        const auto answers = SendFromLibraryThread({c.message});
        EXPECT_EQ(answers[0], "") << c.name;
        EXPECT_EQ(MessageCenter::QueuedCount(), 0u) << c.name;
        if (c.error != nullptr) {
            EXPECT_EQ(world.log().Count(engine::LogLevel::Error, c.error), 1) << c.name;
            // The line has been counted by now, so it is marked as acceptable and no longer stands
            // as an unexpected error.
            world.log().AllowError(c.error);
        } else {
            EXPECT_TRUE(world.log().UnexpectedErrors().empty()) << c.name;
        }
    }
}

TEST_F(MessageCenterTest, AnUnknownMethodIsDroppedAndTheNextMessageStillArrivesNextFrame) {
    MessageCenter::Instance();
    EventRecorder events;
    world.log().ExpectError("no handler named \"OnNothingNotify\"");
    SendFromLibraryThread({R"({"PirskMethod":"OnNothingNotify"})", Login("b")});
    // The unknown message uses up this frame: it is taken off the queue and dropped, and the login
    // behind it waits for the next step instead of moving up.
    world.Step();
    EXPECT_EQ(events.Total(), 0);
    world.Step();
    EXPECT_EQ(events.counts["LoginEvent"], 1);
    EXPECT_EQ(MessageCenter::QueuedCount(), 0u);
}

TEST_F(MessageCenterTest, QueuedNamesOutsideTheHandlerTableRunNothing) {
    // Method names come from other apps through the library: none of these may run anything.
    MessageCenter* center = MessageCenter::Instance();
    // The recorder does not subscribe to the crash-report events, so the message query gets its
    // own counter here.
    EventRecorder events;
    int crashQueries = 0;
    PirskEvent::Instance().CrashReportMessageEvent.Add([&] {
        ++crashQueries;
        return std::string("x");
    });
    // Init, Update and Dispatch are real members of the class, and NotifyLogin and NotifyWakeup
    // can be invoked through the type registry. The crash queries are answered when they come
    // through the consumer, yet as dispatched names they must be unknown too.
    for (const char* name : {"MessageConsumer", "Init", "NotifyLogin", "NotifyWakeup",
                             "OnCrashExtMessageNotify", "OnCrashExtDataNotify", "Update", "Dispatch"}) {
        world.log().ExpectError(std::string("no handler named \"") + name + "\"");
        // Dispatch is called directly, past the consumer, which would otherwise answer the two
        // crash names itself before they reached the handler lookup.
        center->Dispatch(std::string(R"({"PirskMethod":")") + name + R"("})");
    }
    // Two more frames give anything that a name might have queued the chance to show up in the
    // counts below.
    world.Step(2);
    EXPECT_EQ(events.Total(), 0);
    EXPECT_EQ(crashQueries, 0);
    EXPECT_EQ(MessageCenter::QueuedCount(), 0u);
    EXPECT_FALSE(world.log().Contains("Init PIRSKCallbackBridge"));
}

TEST_F(MessageCenterTest, AFailingSubscriberIsLoggedAndTheNextFrameGoesOn) {
    MessageCenter::Instance();
    int calls = 0;
    // Only the first call throws. Login "c" makes calls 1 and fails, and login "d" makes calls 2
    // and passes, so a final count of 2 shows that the failed handler stays subscribed.
    PirskEvent::Instance().LoginEvent.Add([&](const LoginRet&) {
        if (++calls == 1) throw std::runtime_error("subscriber broke");
    });
    int later = 0;
    // Added after the throwing handler, so later reaches 2 only if the raise carries on past the
    // exception, for "c" as well as for "d".
    PirskEvent::Instance().LoginEvent.Add([&](const LoginRet&) { ++later; });
    world.log().ExpectError("subscriber broke");
    SendFromLibraryThread({Login("c"), Login("d")});
    world.Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(later, 2);
}

// Runs one message per handler through Dispatch and checks both which event was raised and that
// the message's members landed in the right fields. An entry with a null check verifies the event
// alone.
TEST_F(MessageCenterTest, EveryHandlerRaisesExactlyItsEventWithItsRecord) {
    struct Case {
        const char* method;
        const char* members;  ///< the message's members after "PirskMethod"
        const char* event;
        std::function<void(const EventRecorder&)> check;
    };
    // The value is 4294967301, just above 32 bits: cut to 32 bits it would arrive as 5. The
    // messages spell it out in digits, with 4294967302 as the second size, so swapped sizes would
    // show as well.
    const std::int64_t big = (std::int64_t{1} << 32) + 5;
    const Case cases[] = {
        {"OnLoginNotify", R"("flag":0,"platform":1,"open_id":"o")", "LoginEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.login.open_id, "o"); }},
        {"OnWakeupNotify", R"("flag":0,"messageExt":"m","extInfo":[{"key":"k","value":"v"}])", "WakeupEvent",
         [](const EventRecorder& r) {
             EXPECT_EQ(r.wakeup.messageExt, "m");
             ASSERT_EQ(r.wakeup.extInfo.size(), 1u);
             EXPECT_EQ(r.wakeup.extInfo[0].value, "v");
         }},
        {"OnShareNotify", R"("flag":1001,"extInfo":"e")", "ShareEvent",
         [](const EventRecorder& r) {
             // The number 1001 in the message must arrive as this enumerator.
             EXPECT_EQ(r.share.flag, eFlag::eFlag_Yoro_UserCancel);
             EXPECT_EQ(r.share.extInfo, "e");
         }},
        {"OnRelationNotify", R"("flag":0,"persons":[{"nickName":"n","isFriend":true}])", "RelationEvent",
         [](const EventRecorder& r) {
             ASSERT_EQ(r.relation.persons.size(), 1u);
             EXPECT_TRUE(r.relation.persons[0].isFriend);
         }},
        {"OnLocationNotify", R"("flag":0,"persons":[{"nickName":"near","distance":30}])", "NearbyEvent",
         [](const EventRecorder& r) {
             // NearbyEvent and RelationEvent fill the same relation field of the recorder, so it
             // is the event count in the loop below that tells them apart.
             ASSERT_EQ(r.relation.persons.size(), 1u);
             EXPECT_EQ(r.relation.persons[0].distance, 30);
         }},
        {"OnLocationGotNotify", R"("flag":0,"longitude":121.5,"latitude":31.25)", "LocateEvent",
         [](const EventRecorder& r) { EXPECT_DOUBLE_EQ(r.location.latitude, 31.25); }},
        {"OnFeedbackNotify", R"("flag":3,"desc":"thanks")", "FeedbackEvent",
         [](const EventRecorder& r) {
             EXPECT_EQ(r.feedbackFlag, 3);
             EXPECT_EQ(r.texts, std::vector<std::string>{"thanks"});
         }},
        {"OnADNotify", R"("viewTag":"v","scene":2)", "ShowADEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.ad.scene, 2); }},
        {"OnADBackPressedNotify", R"("viewTag":"back")", "ADBackPressedEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.ad.viewTag, "back"); }},
        {"OnQueryGroupInfoNotify", R"("flag":0,"mYoroGroupInfo":{"groupName":"g"})", "QueryGroupEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.group.mYoroGroupInfo.groupName, "g"); }},
        {"OnJoinMRGroupNotify", R"("flag":0,"mMRGroupInfo":{"chatRoomURL":"u"})", "JoinMRGroupEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.group.mMRGroupInfo.chatRoomURL, "u"); }},
        {"OnCreateMRGroupNotify", R"("flag":0,"errorCode":2011)", "CreateMRGroupEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.group.errorCode, 2011); }},
        {"OnBindGroupNotify", R"("flag":0)", "BindGroupEvent", nullptr},
        {"OnUnbindGroupNotify", R"("flag":0)", "UnbindGroupEvent", nullptr},
        {"OnQueryGroupKeyNotify", R"("flag":0,"mYoroGroupInfo":{"groupKey":"key"})", "QueryYoroGroupKeyEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.group.mYoroGroupInfo.groupKey, "key"); }},
        {"OnRealNameAuthNotify", R"("flag":-1,"errorCode":101)", "RealNameAuthEvent",
         [](const EventRecorder& r) {
             // The record carries the number 101 as a typed error code, while the group record in
             // an earlier entry keeps its errorCode as a plain number.
             EXPECT_EQ(r.auth.errorCode, RealNameAuthErrCode::eErrCode_InvalidIDCard);
         }},
        {"OnAddMRCardNotify", R"("flag":0,"mr_card_list":"c")", "AddMRCardEvent",
         [](const EventRecorder& r) { EXPECT_EQ(r.card.mr_card_list, "c"); }},
        {"OnCheckNeedUpdateInfo",
         R"("newApkSize":4294967301,"patchSize":4294967302,"newFeature":"f","updateDownloadUrl":"d","status":1,"updateMethod":2)",
         "CheckUpdateEvent",
         [big](const EventRecorder& r) {
             // The recorder stores package size, patch size, status and method in that order. The
             // message lists its members in another order than the event's parameters, so the
             // values must be matched by name and not by position.
             EXPECT_EQ(r.numbers, (std::vector<std::int64_t>{big, big + 1, 1, 2}));
             EXPECT_EQ(r.texts, (std::vector<std::string>{"f", "d"}));
         }},
        {"OnDownloadAppProgressChanged", R"("receiveDataLen":4294967301,"totalDataLen":4294967302)",
         "DownloadAppProgressEvent",
         [big](const EventRecorder& r) {
             EXPECT_EQ(r.numbers, (std::vector<std::int64_t>{big, big + 1}));
         }},
        {"OnDownloadAppStateChanged", R"("state":5,"errorCode":604,"errorMsg":"m")", "DownloadAppStateEvent",
         [](const EventRecorder& r) {
             EXPECT_EQ(r.numbers, (std::vector<std::int64_t>{5, 604}));
             EXPECT_EQ(r.texts, std::vector<std::string>{"m"});
         }},
        {"OnDownloadQOBProgressChanged", R"("url":"q","receiveDataLen":4294967301,"totalDataLen":4294967302)",
         "DownloadQOBProgressEvent",
         [big](const EventRecorder& r) {
             EXPECT_EQ(r.numbers, (std::vector<std::int64_t>{big, big + 1}));
             EXPECT_EQ(r.texts, std::vector<std::string>{"q"});
         }},
        {"OnDownloadQOBStateChanged", R"("url":"q","state":4,"errorCode":0,"errorMsg":"")",
         "DownloadQOBStateEvent",
         [](const EventRecorder& r) {
             EXPECT_EQ(r.numbers, (std::vector<std::int64_t>{4, 0}));
             // The empty error message must still be passed on as a second, empty text.
             EXPECT_EQ(r.texts, (std::vector<std::string>{"q", ""}));
         }},
    };
    // A handler added to the table without an entry here makes the counts differ, so new handlers
    // cannot go untested unnoticed.
    EXPECT_EQ(std::size(cases), MessageCenter::HandlerNames().size());
    MessageCenter* center = MessageCenter::Instance();
    for (const Case& c : cases) {
        // A new recorder for each case starts its counts at zero, and its destructor unsubscribes
        // it before the next case is dispatched.
        EventRecorder events;
        // The pieces join to one object. For OnBindGroupNotify the text is
        // {"PirskMethod":"OnBindGroupNotify","flag":0}.
        center->Dispatch(std::string(R"({"PirskMethod":")") + c.method + "\"," + c.members + "}");
        // A total of 1 together with a count of 1 for the named event means that this event was
        // raised once and no other recorded event was raised with it.
        EXPECT_EQ(events.Total(), 1) << c.method;
        EXPECT_EQ(events.counts[c.event], 1) << c.method;
        if (c.check) c.check(events);
    }
    EXPECT_TRUE(world.log().UnexpectedErrors().empty());
}

TEST_F(MessageCenterTest, CrashQueriesAreAnsweredAtOnceOnTheLibraryThreadAndNeverQueued) {
    MessageCenter::Instance();
    const std::string message = R"({"PirskMethod":"OnCrashExtMessageNotify"})";
    const std::string data = R"({"PirskMethod":"OnCrashExtDataNotify"})";
    // Asked before anyone has subscribed, both queries must answer with empty text.
    EXPECT_EQ(SendFromLibraryThread({message, data}), (std::vector<std::string>{"", ""}));

    // Written on the library thread and read only after the helper has joined it, so a plain
    // variable is enough.
    std::thread::id asked;
    PirskEvent::Instance().CrashReportMessageEvent.Add([&] {
        asked = std::this_thread::get_id();
        return std::string("last scene: Forest");
    });
    // Valid UTF-8 passes; a stray byte becomes U+FFFD.
    PirskEvent::Instance().CrashReportDataEvent.Add(
        [] { return std::vector<std::uint8_t>{'o', 'k', 0xC3, 0xA9, 0xFF, '!'}; });
    // C3 A9 is a complete two-byte character and stays, while FF can begin no UTF-8 sequence and
    // turns into the three bytes EF BF BD. Six bytes go in and eight come out.
    EXPECT_EQ(SendFromLibraryThread({message, data}),
              (std::vector<std::string>{"last scene: Forest", "ok\xC3\xA9\xEF\xBF\xBD!"}));
    EXPECT_NE(asked, std::this_thread::get_id());
    // The test never steps the world, so the answers above cannot have come from a frame.
    EXPECT_EQ(MessageCenter::QueuedCount(), 0u);
}

TEST_F(MessageCenterTest, AFailingCrashSubscriberIsLoggedAndAnswersEmptyText) {
    MessageCenter::Instance();
    PirskEvent::Instance().CrashReportMessageEvent.Add(
        []() -> std::string { throw std::runtime_error("no report"); });
    PirskEvent::Instance().CrashReportDataEvent.Add(
        []() -> std::optional<std::vector<std::uint8_t>> { throw std::runtime_error("no data"); });
    world.log().ExpectError("no report");
    world.log().ExpectError("no data");
    // An exception that left the thread function would end the process through std::terminate, so
    // getting as far as this comparison already shows that both were caught.
    EXPECT_EQ(SendFromLibraryThread({R"({"PirskMethod":"OnCrashExtMessageNotify"})",
                                     R"({"PirskMethod":"OnCrashExtDataNotify"})"}),
              (std::vector<std::string>{"", ""}));
}

TEST_F(MessageCenterTest, NoLogLineHoldsTokensPfKeyOrPlayerIds) {
    MessageCenter::Instance();
    // The token array is left open on purpose, and each case closes it in its own way: properly,
    // with a brace where a bracket belongs, or properly but followed by a number where text is
    // expected. The private values come before the fault, so they have already been read when the
    // error is reported.
    const std::string prefix =
        R"({"PirskMethod":"OnLoginNotify","flag":0,"open_id":"OPENID-77","user_id":"USERID-88",)"
        R"("pf_key":"PFKEY-99","token":[{"type":3,"value":"TOKEN-SECRET-1","expiration":7200})";
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"well-formed", prefix + "]}"},
        {"syntax error after the token", prefix + "}}"},
        {"wrong type", prefix + R"(],"pf":17})"},
    };
    world.log().AllowError("is not JSON");
    world.log().AllowError("errro:");
    for (const auto& c : cases) SendFromLibraryThread({c.message});
    // At most three messages are waiting at one per frame, so three steps are enough to handle
    // whatever was queued.
    world.Step(3);
    // The error names the member and the two kinds of value.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "errro:member \"pf\": expected text, found number"),
              1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "syntax error at byte"), 1);

    // The engine log and the Android logger are searched together, since a value could slip out
    // through either of them.
    const std::string all = AllLogText();
    for (const char* secret : {"OPENID-77", "USERID-88", "PFKEY-99", "TOKEN-SECRET-1"}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
    // The ids appear as their digests, so lines about one player can still be matched.
    EXPECT_NE(all.find(IdDigest("OPENID-77")), std::string::npos);
}

TEST_F(MessageCenterTest, AnIdleFrameAllocatesNothing) {
    MessageCenter::Instance();
    // These frames let one-time allocations happen before the counting begins.
    world.Step(3);
    const testkit::AllocationScope scope;
    // Update is called directly and not through world.Step, so that the frame work of the rest of
    // the engine stays out of the count.
    MessageCenter::Instance()->Update();
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(MessageCenterTest, TheEditorOperationsAreCallableByName) {
    MessageCenter* center = MessageCenter::Instance();
    EventRecorder events;
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Pirsk.MessageCenter");
    ASSERT_NE(type, nullptr);
    world.log().AllowError("CallbackStates");
    // Invoke finds the operation by its registered name and passes no arguments, so the login
    // record checked below is made up by the operation itself.
    EXPECT_TRUE(type->Invoke("NotifyLogin", center, {}));
    EXPECT_EQ(events.counts["LoginEvent"], 1);
    EXPECT_EQ(events.login.flag, eFlag::eFlag_Succ);
    EXPECT_TRUE(type->Invoke("NotifyWakeup", center, {}));
    // The message handlers and the consumer must stay out of the registry, so that they cannot be
    // looked up by name there as the editor operations can.
    EXPECT_EQ(type->FindMethod("OnLoginNotify"), nullptr);
    EXPECT_EQ(type->FindMethod("MessageConsumer"), nullptr);
}

}  // namespace
}  // namespace Pirsk::testing
