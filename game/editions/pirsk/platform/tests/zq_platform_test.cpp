#include "game/editions/pirsk/platform/zq_platform.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/editions/pirsk/messages/message_center.h"
#include "game/editions/pirsk/messages/tests/pirsk_test_fixture.h"
#include "game/editions/pirsk/platform/android_connector.h"
#include "game/editions/pirsk/platform/tests/adapter_control.h"
#include "platform/android/android_bridge.h"

namespace Pirsk::testing {
namespace {

using nlohmann::json;

// The adapter is built after the PirskTest base and destroyed before it, so the library is reset
// before each test body and idle before the base is torn down. The facade is the process-wide one
// and is shared by the tests.
class ZQPlatformTest : public PirskTest {
  protected:
    IPirsk& pirsk = ZQPlatform::Instance();
    AdapterControl adapter;
};

TEST_F(ZQPlatformTest, InitTalksToTheLibraryAndTheAndroidSideInOrder) {
    // Has to precede Init, whose last step reads the stored login to build the version report.
    adapter.SetStoredLogin({{"flag", 0}, {"open_id", "stored-77"}});
    auto& bridge = platform::android::AndroidBridge::Get();
    // Taken before Init so the end of the test can show that the report object's handle was given
    // back.
    const std::size_t handlesBefore = bridge.LiveHandleCount();
    pirsk.Init();

    const json calls = adapter.CallLog();
    // ASSERT, because the lines below index the four entries.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (json{{"name", "FlenkLog"}, {"args", {4, "PIRSK Tavik Version : 1.2.0u"}}}));
    EXPECT_EQ(calls[1], (json{{"name", "SetPermission"}, {"args", {16777215}}}));
    EXPECT_EQ(calls[2], (json{{"name", "setBridge"}, {"args", {true}}}));
    // The login record is read last, after setBridge, because the version report follows the
    // callback registration.
    EXPECT_EQ(calls[3]["name"], "GetLoginRecord");

    const auto lines = platform::pirsk::LoggerLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "PIRSK Tavik");
    EXPECT_EQ(lines[0].line, "PIRSK Tavik Version : 1.2.0u");
    EXPECT_EQ(lines[1].line, "Init PIRSKCallbackBridge");
    ASSERT_TRUE(MessageCenter::HasInstance());
    // Init must leave the message centre on a game object of exactly this name.
    EXPECT_EQ(engine::GameObject::Find("PIRSKCallbackBridge"), MessageCenter::Instance()->gameObject());

    // The publisher's own telemetry: the version and the stored login's id, on a report object then released.
    const auto reports = platform::pirsk::DataReports();
    ASSERT_EQ(reports.size(), 1u);
    // Version, underscore, open id: "1.2.0u" and "stored-77" give "1.2.0u_stored-77".
    EXPECT_EQ(reports[0].text, "1.2.0u_stored-77");
    EXPECT_EQ(reports[0].first, 2);
    EXPECT_EQ(reports[0].second, 1001);
    EXPECT_EQ(bridge.LiveHandleCount(), handlesBefore);
    std::vector<std::string> bridgeCalls;
    for (const auto& call : bridge.Calls()) bridgeCalls.push_back(call.className + "." + call.member);
    // Order matters here: two log lines, then the report's constructor, which the bridge records
    // as <init>, then the call on the new object.
    EXPECT_EQ(bridgeCalls,
              (std::vector<std::string>{"com.dravel.pirsk.tools.Logger.d", "com.dravel.pirsk.tools.Logger.d",
                                        "com.dravel.pirsk.request.PirskDataReport.<init>",
                                        "com.dravel.pirsk.request.PirskDataReport.reportData"}));

    EXPECT_EQ(&ZQPlatform::Instance(), &pirsk);
    EXPECT_EQ(ZQPlatform::Version(), "1.2.0u");
}

TEST_F(ZQPlatformTest, AFailedVersionReportIsLoggedAndStartUpGoesOn) {
    // Makes the call on the report object fail while its construction still succeeds, so the
    // branch that logs the error and then releases the handle is the one that runs.
    platform::android::AndroidBridge::Get().InjectError("com.dravel.pirsk.request.PirskDataReport",
                                                        "reportData", "report refused");
    world.log().ExpectError("report refused");
    pirsk.Init();
    EventRecorder events;
    pirsk.ZQLogin(ePlatform::ePlatform_Guest);
    // The login call returns before its outcome exists; without this wait the step below could
    // find an empty queue.
    adapter.WaitIdle();
    world.Step();
    EXPECT_EQ(events.counts["LoginEvent"], 1);
    EXPECT_EQ(events.login.platform, ePlatform::ePlatform_Guest);
}

TEST_F(ZQPlatformTest, EveryStubHasItsExportAndLooksItUpOnce) {
    const auto names = AndroidConnector::ExportNames();
    // Pins the size of the stub table; adding or removing a stub means changing this number too.
    ASSERT_EQ(names.size(), 74u);
    EXPECT_STREQ(names.front(), "setBridge");
    EXPECT_STREQ(names.back(), "FlenkLog");
    for (const char* name : names) {
        EXPECT_NE(dlsym(adapter.handle(), name), nullptr) << name;
        // rfind with position 0 can match only at the start, so a result of 0 would mean a test
        // control had slipped into the wrapper's own table.
        EXPECT_NE(std::string(name).rfind("PirskTest_", 0), 0u) << name;
    }
    // Listing the names resolves nothing; the lookup happens at the first call.
    EXPECT_EQ(AndroidConnector::ResolutionCount("GetVersion"), 0);
    EXPECT_EQ(pirsk.ZQGetVersion(), "standin-1.0.0");
    EXPECT_EQ(pirsk.ZQGetVersion(), "standin-1.0.0");
    // Two calls but one lookup: the second reuses the stored symbol.
    EXPECT_EQ(AndroidConnector::ResolutionCount("GetVersion"), 1);
    pirsk.ZQGetPf();
    // A different export still shares the one opened library. The adapter's own dlopen bypasses
    // the connector and is not counted.
    EXPECT_EQ(AndroidConnector::LibraryOpenCount(), 1);
}

TEST_F(ZQPlatformTest, ArgumentsReachTheLibraryConvertedAsTheStubsSay) {
    // One row of the table: call runs against the facade and must produce a single library call
    // named exportName with exactly args.
    struct Case {
        const char* name;
        std::function<void(IPirsk&)> call;
        const char* exportName;
        json args;
    };
    // Captured by reference in the table, so it has to outlive the loop below. It reaches the
    // library as two arguments, the bytes and their count 3; absent bytes become null and 0.
    const std::vector<std::uint8_t> bytes{7, 8, 9};
    const Case cases[] = {
        {"non-ASCII text",
         [](IPirsk& p) { p.ZQFlenkLog(eFlenkLogLevel::eFlenkLogLevel_W, "caf\xC3\xA9 \xE4\xB8\xAD"); },
         "FlenkLog",
         {2, "caf\xC3\xA9 \xE4\xB8\xAD"}},
        {"absent text", [](IPirsk&) { AndroidConnector::OpenUrl(std::nullopt); }, "OpenUrl", {nullptr}},
        {"bool", [](IPirsk& p) { p.ZQEnableCrashReport(true, false); }, "EnableCrashReport", {1, 0}},
        {"Mirelo", [](IPirsk& p) { p.ZQLogin(ePlatform::ePlatform_Mirelo); }, "Login", {1}},
        {"Yoro", [](IPirsk& p) { p.ZQLogin(ePlatform::ePlatform_Yoro); }, "Login", {2}},
        {"guest", [](IPirsk& p) { p.ZQLogin(ePlatform::ePlatform_Guest); }, "Login", {5}},
        {"QR code", [](IPirsk& p) { p.ZQQrCodeLogin(ePlatform::ePlatform_Mirelo); }, "QrCodeLogin", {1}},
        {"bytes",
         [&bytes](IPirsk& p) { p.ZQSendToMirelo("t", "d", "tag", bytes, "ext"); },
         "SendToMirelo",
         {"t", "d", "tag", {7, 8, 9}, 3, "ext"}},
        {"absent bytes",
         [](IPirsk& p) { p.ZQSendToMirelo("t", "d", "tag", std::nullopt, "ext"); },
         "SendToMirelo",
         {"t", "d", "tag", nullptr, 0, "ext"}},
        {"bool as int",
         [](IPirsk& p) { p.ZQEndGameStatus("PIRSKLogin", true, 7); },
         "EndGameStatus",
         {"PIRSKLogin", 1, 7}},
        {"screen direction",
         [](IPirsk& p) { p.ZQOpenUrl("https://a.invalid", ePIRSK_SCREENDIR::LANDSCAPE); },
         "OpenUrlWithScreenDir",
         {"https://a.invalid", 2}},
        {"group number and key",
         [](IPirsk& p) { p.ZQJoinYoroGroup("12345", "key-1"); },
         "JoinYoroGroup",
         {"key-1"}},
        {"group key", [](IPirsk& p) { p.ZQJoinYoroGroup("key-2"); }, "JoinYoroGroup", {"key-2"}},
        {"feedback body", [](IPirsk& p) { p.ZQFeedback("body"); }, "FeedbackWithBody", {"body"}},
        {"feedback", [](IPirsk& p) { p.ZQFeedback("game", "txt"); }, "Feedback", {"game", "txt"}},
        {"image url",
         [](IPirsk& p) { p.ZQSendToYoro(eYoroScene::YoroScene_Session, "t", "d", "u", "img", 3); },
         "SendToYoro",
         {2, "t", "d", "u", "img", 3}},
        {"event map",
         [](IPirsk& p) {
             // The map becomes one JSON text with its keys in sorted order, and the flag becomes
             // 1.
             p.ZQReportEvent("ev", {{"a", "1"}, {"b", "x"}}, true);
         },
         "ReportEvent",
         {"ev", R"({"a":"1","b":"x"})", 1}},
        {"path list",
         [](IPirsk& p) {
             // The list crosses as a single JSON array text, not as separate arguments.
             p.ZQSendToYoroWithRichPhoto("s", {"/a.png", "/b.png"});
         },
         "SendToYoroWithRichPhoto",
         {"s", R"(["/a.png","/b.png"])"}},
        {"records as JSON",
         [](IPirsk& p) {
             // Only the name is set, so the expected text also shows the empty messageExt being
             // written out rather than left off. Each record carries its type name in "type".
             ButtonApp button;
             button.name = "open";
             p.ZQSendMessageToMireloGameCenter("f", "t", "c", TypeInfoText(), button, "x");
         },
         "SendMessageToMireloGameCenter",
         {"f", "t", "c", R"({"type":"TypeInfoText"})",
          R"({"messageExt":"","name":"open","type":"ButtonApp"})", "x"}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the single entry expected below belongs to this call alone.
        adapter.ClearCallLog();
        c.call(pirsk);
        const json calls = adapter.CallLog();
        // Stops the test on a wrong count, as calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0]["name"], c.exportName) << c.name;
        EXPECT_EQ(calls[0]["args"], c.args) << c.name;
    }
}

TEST_F(ZQPlatformTest, ResultsComeBackUnchangedAndEveryTextIsReleased) {
    // A nonzero integer other than 1 must still read as true.
    adapter.SetIntResult("SwitchUser", 2);
    EXPECT_TRUE(pirsk.ZQSwitchUser(true));
    adapter.SetIntResult("QueryMRMyInfo", 0);
    EXPECT_FALSE(pirsk.ZQQueryMRMyInfo());
    // 2^40 + 3 = 1099511627779 does not fit in 32 bits, so a narrowing anywhere on the way back
    // would change it.
    const std::int64_t id = (std::int64_t{1} << 40) + 3;
    adapter.SetIntResult("AddLocalNotification", id);
    EXPECT_EQ(pirsk.ZQAddLocalNotification(LocalMessageAndroid{}), id);
    // A negative code must keep its sign and not be folded into a yes or no.
    adapter.SetIntResult("CheckQOBInstalled", -4);
    EXPECT_EQ(pirsk.ZQCheckQOBInstalled(), -4);

    // Texts are copied and their buffers freed by the stub: no leak (LeakSanitizer), no double free.
    const int before = adapter.TextsAllocated();
    EXPECT_EQ(pirsk.ZQGetEncodeUrl("https://x.invalid/\xC3\xA9"), "https://x.invalid/\xC3\xA9");
    EXPECT_EQ(pirsk.ZQGetChannelId(), "10000");
    adapter.SetTextResult("GetPf", nullptr);
    EXPECT_EQ(pirsk.ZQGetPf(), "");
    // Two more texts than before: the encoded URL and the channel id. The null GetPf result
    // allocates none and comes back as an empty string.
    EXPECT_EQ(adapter.TextsAllocated(), before + 2);
}

TEST_F(ZQPlatformTest, TheGamesOperationsAnswerAsTheGameExpects) {
    // The outcome names no platform, yet the event must report Yoro, the one passed to the login
    // call.
    adapter.SetLoginOutcome(
        {{"open_id", "p-1"}, {"token", {{{"type", 1}, {"value", "t"}, {"expiration", 60}}}}});
    pirsk.Init();
    EventRecorder events;
    pirsk.ZQLogin(ePlatform::ePlatform_Yoro);
    EXPECT_EQ(events.Total(), 0);  // the outcome comes later, as a message
    adapter.WaitIdle();
    world.Step();
    ASSERT_EQ(events.counts["LoginEvent"], 1);
    // The outcome starts on the library's thread; subscribers must still be called on the main
    // thread, which the queue and the step bring about.
    EXPECT_TRUE(events.allOnMainThread);
    EXPECT_EQ(events.login.platform, ePlatform::ePlatform_Yoro);
    EXPECT_EQ(events.login.open_id, "p-1");
    // Checked before the element is read, since an empty token list would make the index invalid.
    ASSERT_EQ(events.login.token.size(), 1u);
    EXPECT_EQ(events.login.token[0].expiration, 60);

    // Replaces the first outcome; flag 2002 must arrive as eFlag_MR_UserCancel, and through the
    // same LoginEvent as an ordinary login.
    adapter.SetLoginOutcome({{"flag", 2002}});
    pirsk.ZQQrCodeLogin(ePlatform::ePlatform_Mirelo);
    adapter.WaitIdle();
    world.Step();
    EXPECT_EQ(events.counts["LoginEvent"], 2);
    EXPECT_EQ(events.login.flag, eFlag::eFlag_MR_UserCancel);

    adapter.SetIntResult("Logout", 3);
    EXPECT_TRUE(pirsk.ZQLogout());
    adapter.SetIntResult("Logout", 0);
    EXPECT_FALSE(pirsk.ZQLogout());

    // 2 is the number Yoro is passed as. Mirelo is left alone, so a stub that ignored its argument
    // would fail one of the two checks.
    adapter.SetInstalled(2, true);
    EXPECT_TRUE(pirsk.ZQIsPlatformInstalled(ePlatform::ePlatform_Yoro));
    EXPECT_FALSE(pirsk.ZQIsPlatformInstalled(ePlatform::ePlatform_Mirelo));
}

TEST_F(ZQPlatformTest, TheStoredLoginAndTheNoticesAreMappedFromTheirJson) {
    // Numbers in the record become enum values: flag 0 is eFlag_Succ and platform 1 is
    // ePlatform_Mirelo.
    adapter.SetStoredLogin({{"flag", 0}, {"platform", 1}, {"open_id", "o"}, {"pf", "p"}});
    const LoginRet login = pirsk.ZQGetLoginRecord();
    EXPECT_EQ(login.flag, eFlag::eFlag_Succ);
    EXPECT_EQ(login.platform, ePlatform::ePlatform_Mirelo);
    EXPECT_EQ(login.open_id, "o");

    // Before a result is set, the answer is simply an empty list.
    EXPECT_TRUE(pirsk.ZQGetNoticeData("start").empty());
    adapter.SetTextResult(
        "GetNoticeData",
        R"({"_notice_list":[{"msg_id":"n1","picArray":[{"picPath":"p.png","screenDir":1}]}]})");
    const auto notices = pirsk.ZQGetNoticeData("start");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].msg_id, "n1");
    ASSERT_EQ(notices[0].picArray.size(), 1u);
    // The nested picture's screenDir 1 maps to PORTRAIT; LANDSCAPE is 2.
    EXPECT_EQ(notices[0].picArray[0].screenDir, ePIRSK_SCREENDIR::PORTRAIT);

    // Valid JSON under the wrong key: the mapping logs the missing "_notice_list" and answers with
    // an empty list instead of throwing. The expected log text has to match the spelling the code
    // really logs.
    adapter.SetTextResult("GetNoticeData", R"({"notices":[]})");
    world.log().ExpectError("errro:no member \"_notice_list\"");
    EXPECT_TRUE(pirsk.ZQGetNoticeData("start").empty());
}

TEST_F(ZQPlatformTest, PhoneOnlyOperationsFailWithNotImplementedAfterTheirLogLine) {
    // A plain byte vector selects the overloads taking image data; a string would select those
    // taking a path or URL.
    const std::vector<std::uint8_t> bytes{1};
    const std::function<void()> calls[] = {
        [&] { pirsk.ZQSendToYoro(eYoroScene::YoroScene_Session, "t", "d", "u", bytes, 1); },
        [&] { pirsk.ZQSendToYoroWithPhoto(eYoroScene::YoroScene_Session, bytes); },
        [&] { pirsk.ZQSendToMireloWeb(eMireloScene::MireloScene_Session, "t", "d", "u"); },
        [&] { pirsk.ZQSendToMireloWebWithUrl(eMireloScene::MireloScene_Session, "t", "d", "u", "m", "i"); },
        [&] { pirsk.ZQSendToMireloWebWithPhoto(eMireloScene::MireloScene_Session, "m", bytes); },
        [&] { pirsk.ZQGetIphoneYoroVersion(); },
        [&] { pirsk.ZQAddLocalNotification(LocalMessageIOS{}); },
        [&] { pirsk.ZQAddLocalNotificationAtFront(LocalMessageIOS{}); },
        [&] { pirsk.ZQClearLocalNotification(LocalMessageIOS{}); },
        [&] { pirsk.ZQOpenPIRSKLog(true); },
        [&] { pirsk.ZQGetGuestID(); },
        [&] { pirsk.ZQResetGuestID(); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), NotImplementedError);
    // Each of the twelve calls must write its line before it throws, so the count has to equal the
    // number of entries above.
    int lines = 0;
    for (const auto& line : platform::pirsk::LoggerLines())
        lines += line.line == "Error : This interface is only use in iOS!";
    EXPECT_EQ(lines, 12);
    // The refusal happens in the facade, before anything reaches the library.
    EXPECT_TRUE(adapter.CallLog().empty());
}

TEST_F(ZQPlatformTest, RawMessagesFromTheLibraryThreadAreFilteredAndDeliveredInOrder) {
    pirsk.Init();
    EventRecorder events;
    // The two bad messages fail at different points: text that is not JSON never enters the queue,
    // while an unknown method is queued and fails only on delivery.
    world.log().ExpectError("is not JSON");
    world.log().ExpectError("no handler named \"OnSomethingElse\"");
    adapter.Push("certainly not json");
    adapter.Push(R"({"PirskMethod":"OnSomethingElse"})");
    // Eleven messages take the ids past id-9 to id-10, where push order and alphabetical order
    // differ.
    for (int i = 0; i < 11; ++i) {
        adapter.Push(R"({"PirskMethod":"OnLoginNotify","flag":0,"open_id":"id-)" + std::to_string(i) +
                     R"("})");
    }
    adapter.WaitIdle();
    // Thirteen pushes less the one that is not JSON leave twelve: the unknown method and eleven
    // logins.
    EXPECT_EQ(MessageCenter::QueuedCount(), 12u);
    // A step delivers one message, so this one is used up by the unknown method and raises no
    // event.
    world.Step();  // the unknown method
    EXPECT_EQ(events.Total(), 0);
    for (int i = 0; i < 11; ++i) {
        world.Step();
        EXPECT_EQ(events.login.open_id, "id-" + std::to_string(i));
    }
    EXPECT_EQ(events.counts["LoginEvent"], 11);
}

TEST_F(ZQPlatformTest, CrashQueriesFromTheLibraryThreadUseTheSubscribersAnswerAtOnce) {
    pirsk.Init();
    // The two subscribers answer in different forms: this one with text, the next with raw bytes.
    PirskEvent::Instance().CrashReportMessageEvent.Add([] { return std::string("scene: Forest"); });
    // 0x80 alone is not valid UTF-8, so the byte answer also tests what happens to data that
    // cannot pass as text.
    PirskEvent::Instance().CrashReportDataEvent.Add([] { return std::vector<std::uint8_t>{'a', 0x80, 'b'}; });
    adapter.RequestCrashQuery("OnCrashExtMessageNotify");
    adapter.RequestCrashQuery("OnCrashExtDataNotify");
    adapter.WaitIdle();
    // The lone 0x80 comes back as U+FFFD, the bytes EF BF BD. The literal is split because b is a
    // hex digit and would otherwise be read as part of the \xBD escape.
    EXPECT_EQ(adapter.TakeCrashAnswers(), (json{"scene: Forest",
                                                "a\xEF\xBF\xBD"
                                                "b"}));
    // Crash queries are answered on the spot: no step was taken, and nothing was left waiting in
    // the queue.
    EXPECT_EQ(MessageCenter::QueuedCount(), 0u);

    EXPECT_TRUE(adapter.ThreadRunning());
    adapter.Stop();
    EXPECT_FALSE(adapter.ThreadRunning());
}

// --- Without the library -------------------------------------------------------------------------

TEST(AndroidConnectorWithoutTheLibrary, AMissingLibraryFailsEachCallWithOneErrorLineAndTheFrameGoesOn) {
    // Set before the first call, because the connector opens its library once and keeps the
    // result.
    AndroidConnector::UseLibrary("PirskAdapterRenamedAway");
    testkit::TestWorld world;
    world.log().AllowErrors();
    EXPECT_FALSE(ZQPlatform::Instance().ZQLogout());
    // Two separate errors for one call: this one for the library, the next for the operation that
    // could not run.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "\"PirskAdapterRenamedAway\" could not be opened"),
              1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "Logout not called"), 1);
    // Without the library, calls fall back to neutral values: an empty text here, false for the
    // yes-or-no queries.
    EXPECT_EQ(ZQPlatform::Instance().ZQGetVersion(), "");
    EXPECT_FALSE(ZQPlatform::Instance().ZQIsPlatformInstalled(ePlatform::ePlatform_Yoro));
    ZQPlatform::Instance().Init();
    world.Step(2);
    // Several operations and a whole Init have run by now, yet the open was tried just once: a
    // failed open is remembered, not repeated.
    EXPECT_EQ(AndroidConnector::LibraryOpenCount(), 1);
    EXPECT_TRUE(world.log().Contains("setBridge not called"));
}

TEST(AndroidConnectorWithoutTheLibrary, AMissingExportFailsItsCallsAndIsLookedUpOnce) {
    // This library opens normally, which moves the failure from opening to looking up the symbol.
    AndroidConnector::UseLibrary("libm.so.6");  // a library without any of the exports
    testkit::TestWorld world;
    world.log().ExpectError("has no export \"Logout\"");
    // Allowed rather than expected: these lines come from the notice query at the end, and the
    // test does not insist on them.
    world.log().AllowError("GetNoticeData not called");
    world.log().AllowError("errro:");
    EXPECT_FALSE(ZQPlatform::Instance().ZQLogout());
    EXPECT_FALSE(ZQPlatform::Instance().ZQLogout());
    // The failed lookup is kept and not repeated, but each call still logs its own error: two
    // lines, one resolution.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "has no export \"Logout\""), 2);
    EXPECT_EQ(AndroidConnector::ResolutionCount("Logout"), 1);
    EXPECT_EQ(ZQPlatform::Instance().ZQGetNoticeData("s").size(), 0u);
}

}  // namespace
}  // namespace Pirsk::testing
