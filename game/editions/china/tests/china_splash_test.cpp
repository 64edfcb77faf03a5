// The China login screen: set-up, presses through the event system, the stand-in library's login and
// wake-up notifications handled on the main thread, the timeouts, the dialog's answers and where the
// game goes on.

#include "game/editions/china/china_splash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "game/editions/china/tests/china_screen_fixture.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/text/game_text_service.h"

namespace {

using chinatest::LoginScreen;
using nlohmann::json;

// Values that must not reach the log. The login tests search the collected log for each one; the
// last is the open_id that the tests put in their own wake-up messages.
constexpr const char* kSecrets[] = {"standin-open-id", "standin-user-id", "standin-pf-key",
                                    "standin-access-token", "wake-open-id-31"};

/// The login library's calls the screen makes (the installed-app queries left out).
std::vector<std::string> LoginCalls(LoginScreen& w) {
    // Calls() empties the adapter's log as it reads, so each use returns only what was sent since
    // the last one, and the calls filtered out here are gone too.
    std::vector<std::string> out;
    // Position 0 makes rfind a prefix test, so "Login(1)" and "Login(2)" both match.
    // "QrCodeLogin(" does not begin with "Login(" and needs its own test.
    for (const std::string& call : w.Calls())
        if (call.rfind("Login(", 0) == 0 || call.rfind("QrCodeLogin(", 0) == 0 || call == "Logout()")
            out.push_back(call);
    return out;
}

// Joins the messages with a newline after each, so that one find covers the whole log.
std::string AllLog(LoginScreen& w) {
    std::string text;
    for (const auto& line : w.world().log().Lines()) text += line.message + "\n";
    return text;
}

TEST(ChinaSplashTest, SetUpInitialisesTheWrapperOnceHidesMissingAppsAndFadesIn) {
    LoginScreen w;
    // Taken before the screen exists, because handlers may already be registered; the later counts
    // are compared with this baseline.
    const std::size_t loginHandlers = Pirsk::PirskEvent::Instance().LoginEvent.Size();
    w.Build(/*mireloInstalled=*/false, /*yoroInstalled=*/true);
    EXPECT_TRUE(ChinaSplash::firstInitPirsk);
    EXPECT_FALSE(w.mirelo->gameObject()->activeSelf());
    EXPECT_TRUE(w.yoro->gameObject()->activeSelf());
    EXPECT_TRUE(w.guest->gameObject()->activeSelf());
    const std::vector<std::string> plays = w.s.log.Plays();
    EXPECT_NE(std::find(plays.begin(), plays.end(), "FadeIn"), plays.end());
    EXPECT_EQ(Pirsk::PirskEvent::Instance().LoginEvent.Size(), loginHandlers + 1);

    // A second visit of the screen: its own handlers, no second initialisation.
    auto* again = w.world().Spawn<ChinaSplash>("Again");
    EXPECT_EQ(Pirsk::PirskEvent::Instance().LoginEvent.Size(), loginHandlers + 2);
    // Uses the login count as the baseline for wake-ups as well, which holds only while both
    // events start with the same number of handlers.
    EXPECT_EQ(Pirsk::PirskEvent::Instance().WakeupEvent.Size(), loginHandlers + 2);
    // Build cleared the call log at its end, so this list covers the second visit alone.
    const std::vector<std::string> calls = w.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetPermission(16777215)"), 0);
    // Destroying the second screen must take away exactly its own handler from each event and
    // leave the first screen's in place.
    engine::Object::DestroyImmediate(again->gameObject());
    EXPECT_EQ(Pirsk::PirskEvent::Instance().LoginEvent.Size(), loginHandlers + 1);
    EXPECT_EQ(Pirsk::PirskEvent::Instance().WakeupEvent.Size(), loginHandlers + 1);
}

TEST(ChinaSplashTest, EachPressSoundsDisablesTheButtonsAndSendsItsRequest) {
    struct Case {
        const char* name;
        int button;  // 0 Mirelo, 1 Yoro, 2 guest
        bool installed;
        std::vector<std::string> calls;
        bool toast;
        int lastPlatform;
    };
    // The toast depends on the installed app and not on the request alone: Yoro sends Login(2)
    // either way but shows the toast only with its app, while Mirelo changes to the QR code
    // request. The guest's Logout() brings no toast.
    const Case cases[] = {
        {"Mirelo with its app", 0, true, {"Login(1)"}, true, 1},
        {"Mirelo without: QR code", 0, false, {"QrCodeLogin(1)"}, false, 1},
        {"Yoro with its app", 1, true, {"Login(2)"}, true, 2},
        {"Yoro without", 1, false, {"Login(2)"}, false, 2},
        {"guest", 2, true, {"Logout()"}, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScreen w;
        w.Build();
        // Buttons count from 0 and the adapter's apps from 1, so Mirelo's 0 becomes app 1. It must
        // follow Build, since the start step hides the button of a missing app and there would be
        // nothing to click. For the guest this sets number 3, which Build does not use.
        w.adapter.SetInstalled(c.button + 1, c.installed);  // the app went away after the screen started
        // Unanswered, so that no answer can reach the screen within the press's own frame.
        w.adapter.SetLoginOutcome({{"PirskMethod", "OnNoAnswer"}});
        w.world().log().AllowError("OnNoAnswer");
        frontendtest::FrontEndScene::Posts();
        w.s.Click(c.button == 0 ? w.mirelo : c.button == 1 ? w.yoro : w.guest);
        EXPECT_EQ(LoginCalls(w), c.calls);
        EXPECT_EQ(w.ToastShows(ChinaSplash::kLoggingIn), c.toast);
        EXPECT_TRUE(w.ButtonsDisabled());
        EXPECT_EQ(ChinaSplash::lastPlatform, c.lastPlatform);
        const std::vector<std::string> posts = frontendtest::FrontEndScene::Posts();
        ASSERT_FALSE(posts.empty());
        // Compares only the event name up to the "@"; what follows it is left open.
        EXPECT_EQ(posts.back().rfind("ui_levelselect_menu_layer_down@", 0), 0u);
        EXPECT_EQ(LoadingScene::nextSceneToLoad,
                  c.button == 2 ? "s/L1a.json" : "");  // a guest goes on at once
    }
}

// Each case presses Mirelo and has the library answer with one flag. In the retried case the first
// -2 finds the wake-up mark and leads to Logout() and a new Login(1). The second -2 finds the mark
// cleared and leads to Logout() alone, so the retry cannot go round in a loop.
TEST(ChinaSplashTest, LoginNotificationsFromTheLibraryThread) {
    struct Case {
        const char* name;
        int flag;
        bool storedLogin;  // "Already_Login" 1 before
        bool wakeupFirst;
        std::vector<std::string> calls;  // after the press's Login(1)
        const char* dialog;              // "" for none
        const char* toast;
        bool continues;
        bool buttonsEnabled;
        int loggedIn;
    };
    const Case cases[] = {
        {"success", 0, false, false, {}, "", "授权成功！", false, false, 1},
        {"Yoro cancel", 1001, false, false, {"Logout()"}, "登录失败，请重新登录!", "", false, false, 0},
        {"Mirelo cancel", 2002, false, false, {"Logout()"}, "登录失败，请重新登录!", "", false, false, 0},
        {"stored login expired", -2, true, false, {"Logout()"}, "授权过期，请重新登录!", "", false, false, 0},
        // The retry is answered -2 again, now with no wake-up before it.
        {"invalid after a wake-up: retried",
         -2,
         false,
         true,
         {"Logout()", "Login(1)", "Logout()"},
         "",
         "",
         false,
         true,
         0},
        {"invalid with neither", -2, false, false, {"Logout()"}, "", "", false, true, 0},
        {"any other flag", -1, false, false, {}, "", "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScreen w;
        w.Build();
        // Written after Build, so the start step has not seen it; only the login answer meets the
        // stored value. Both 0 and 1 are written, which gives each case a known start.
        engine::PlayerPrefs::SetInt(ChinaSplash::LOGGED_IN_KEY, c.storedLogin ? 1 : 0);
        if (c.wakeupFirst) {
            // Flag 3003 suits this step because it sets the mark without logging in again or
            // continuing; 3001 would send a login of its own, and an unknown flag would leave the
            // screen.
            w.adapter.Push(R"({"PirskMethod":"OnWakeupNotify","flag":3003,"platform":1})");
            w.Deliver();
            ASSERT_TRUE(ChinaSplash::wakeupNotify);
        }
        // The outcome stays in force for later logins too, which is why the retry receives the
        // same flag as the first request.
        w.adapter.SetLoginOutcome({{"flag", c.flag}});
        w.s.Click(w.mirelo);
        // Three frames leave room for the first answer and for the answer to a retry. They last
        // 0.75 s, or 1 s with the press's frame, which is under the 1.5 s wait after a success, so
        // the success case has not continued yet.
        w.Deliver(3);
        std::vector<std::string> expected{"Login(1)"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(LoginCalls(w), expected);
        // DialogShows is false for a hidden dialog and also for one with a different text, so the
        // next line checks the active state by itself. The toast is checked in the same two steps.
        EXPECT_EQ(w.DialogShows(c.dialog), *c.dialog != '\0');
        EXPECT_EQ(w.dialog->activeSelf(), *c.dialog != '\0');
        EXPECT_EQ(w.ToastShows(c.toast), *c.toast != '\0');
        EXPECT_EQ(w.toastObject->activeSelf(), *c.toast != '\0');
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.continues ? "s/L1a.json" : "");
        EXPECT_EQ(w.ButtonsEnabled(), c.buttonsEnabled);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ChinaSplash::LOGGED_IN_KEY), c.loggedIn);
        // The wake-up case set this to true before the press, so the login answer has to clear it.
        EXPECT_FALSE(ChinaSplash::wakeupNotify);
        const std::string log = AllLog(w);
        for (const char* secret : kSecrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(ChinaSplashTest, ASuccessfulLoginContinuesOneAndAHalfSecondsLaterAndOnlyOnce) {
    LoginScreen w;
    w.Build();
    // The screen's object and the flow service stay through the scene change, so that a second
    // continuation would show.
    w.splash->gameObject()->AddComponent<DoNotDestroy>();
    w.flow->gameObject()->AddComponent<DoNotDestroy>();
    w.progress->gameObject()->AddComponent<DoNotDestroy>();
    w.s.Click(w.mirelo);
    // Waits for the library's thread before stepping, so that the answer is ready to be handled in
    // the next frame at the latest.
    w.adapter.WaitIdle();
    w.world().Step();  // the success arrives: the toast and 1.5 s to go
    ASSERT_TRUE(w.ToastShows(ChinaSplash::kLoginSucceeded));
    w.world().Step(3);  // 0.75 s (1 s when the answer came within the press's frame)
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
    // A wake-up with an unknown flag in the meantime goes on at once...
    w.adapter.Push(R"({"PirskMethod":"OnWakeupNotify","flag":42,"platform":1,"open_id":"wake-open-id-31"})");
    w.Deliver(1);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L1a.json");
    // ...and the scheduled continuation does not go on a second time.
    LoadingScene::nextSceneToLoad.clear();
    // Eight frames are 2 s. With the 0.75 s and the wake-up's frame before them, 3 s have passed
    // since the success, well beyond the 1.5 s at which the scheduled continuation comes due.
    w.world().Step(8);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
    const std::string log = AllLog(w);
    for (const char* secret : kSecrets) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST(ChinaSplashTest, WakeUpNotifications) {
    struct Case {
        int flag;
        bool dialogHidden;
        std::vector<std::string> calls;
        bool continues;
    };
    // Only 0 and 3004 take the dialog down. 3001 and 3002 log out and in again with the dialog
    // still up, and 77, a flag with no handling of its own, continues the game.
    const Case cases[] = {{3003, false, {}, false},
                          {0, true, {}, false},
                          {3004, true, {}, false},
                          {3001, false, {"Logout()", "Login(1)"}, false},
                          {3002, false, {"Logout()", "Login(1)"}, false},
                          {77, false, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        LoginScreen w;
        w.Build();
        // Dialog and toast are both put up first, so that the checks can tell what the
        // notification hides from what was never shown.
        w.splash->ShowMessage(ChinaSplash::kLoginFailed);
        w.splash->ShowToast(ChinaSplash::kLoggingIn);
        w.adapter.SetLoginOutcome({{"PirskMethod", "OnNoAnswer"}});  // a retry stays unanswered
        w.world().log().AllowError("OnNoAnswer");
        w.adapter.Push(R"({"PirskMethod":"OnWakeupNotify","flag":)" + std::to_string(c.flag) +
                       R"(,"platform":1,"open_id":"wake-open-id-31","messageExt":"m"})");
        w.Deliver(1);
        // Still set after the retries of 3001 and 3002, because their logins stay unanswered and
        // it is a login answer that clears it.
        EXPECT_TRUE(ChinaSplash::wakeupNotify);
        EXPECT_EQ(LoginCalls(w), c.calls);
        // A retry on Mirelo shows its toast again; nothing else leaves it up.
        EXPECT_EQ(w.toastObject->activeSelf(), !c.calls.empty());
        EXPECT_EQ(w.dialog->activeSelf(), !c.dialogHidden);
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.continues ? "s/L1a.json" : "");
        const std::string log = AllLog(w);
        // Shows that the wake-up was logged at all; without this, the missing open_id on the next
        // line would prove nothing.
        EXPECT_NE(log.find("Wakeup:"), std::string::npos);
        EXPECT_EQ(log.find("wake-open-id-31"), std::string::npos);
    }
}

TEST(ChinaSplashTest, AnUnansweredRequestTimesOutAfterFifteenSecondsWithOrWithoutItsToast) {
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "toast" : "QR code, no toast");
        LoginScreen w;
        w.Build();
        // Changed after Build, so the button stays visible while the press takes the QR code way,
        // which shows no toast.
        w.adapter.SetInstalled(1, installed);
        w.adapter.SetLoginOutcome({{"PirskMethod", "OnNoAnswer"}});
        w.world().log().AllowError("OnNoAnswer");
        w.s.Click(w.mirelo);
        EXPECT_EQ(w.toastObject->activeSelf(), installed);
        // Drops the press's own request from the log, leaving only the timeout's Logout() for the
        // later check.
        w.Calls();
        w.world().Step(58);  // 14.5 s after the press
        EXPECT_FALSE(w.dialog->activeSelf());
        // Now 62 frames, or 15.5 s, have passed, which is beyond the limit even if the press's
        // frame counts differently.
        w.world().Step(4);
        EXPECT_TRUE(w.DialogShows(ChinaSplash::kTimedOut));
        EXPECT_FALSE(w.toastObject->activeSelf());
        EXPECT_EQ(LoginCalls(w), std::vector<std::string>{"Logout()"});
        // The timeout leaves the buttons off while its dialog waits for an answer; OnCancel turns
        // them on again.
        EXPECT_TRUE(w.ButtonsDisabled());
        w.splash->OnCancel();
        EXPECT_TRUE(w.ButtonsEnabled());
        EXPECT_FALSE(w.dialog->activeSelf());
    }
}

// Unlike the test above, no request is pending here. A hidden toast must then stay quiet however
// far its count has run.
TEST(ChinaSplashTest, TheToastsCountRunsWhileHiddenButOnlyAVisibleToastTimesOut) {
    LoginScreen w;
    w.Build();
    w.world().Step(70);  // 17.5 s with no toast
    EXPECT_FALSE(w.dialog->activeSelf());
    w.toastObject->SetActive(true);  // shown without resetting the count
    // One frame is enough, since the count is already past 15 s when the toast appears.
    w.world().Step();
    EXPECT_TRUE(w.DialogShows(ChinaSplash::kTimedOut));
}

TEST(ChinaSplashTest, TheDialogsOkRetriesOnTheLastPlatformAndCancelEnablesTheButtons) {
    LoginScreen w;
    w.Build();
    w.adapter.SetLoginOutcome({{"flag", 1001}});
    w.s.Click(w.yoro);
    w.Deliver();
    ASSERT_TRUE(w.DialogShows(ChinaSplash::kLoginFailed));
    // Clears the first Login(2) and the Logout() of the failed answer, so that the list below
    // holds the retry alone.
    w.Calls();
    w.adapter.SetLoginOutcome({{"PirskMethod", "OnNoAnswer"}});
    w.world().log().AllowError("OnNoAnswer");
    w.splash->OnOk();
    EXPECT_EQ(LoginCalls(w), std::vector<std::string>{"Login(2)"});
    EXPECT_FALSE(w.dialog->activeSelf());
    EXPECT_TRUE(w.ToastShows(ChinaSplash::kLoggingIn));
    // Opened by hand, because the unanswered retry would bring no dialog before its 15 s are over.
    w.splash->ShowMessage(ChinaSplash::kLoginFailed);
    w.splash->OnCancel();
    EXPECT_TRUE(w.ButtonsEnabled());
    EXPECT_FALSE(w.dialog->activeSelf());
}

// The narrator screen needs both Simplified Chinese and a missing first-launch key. Otherwise the
// first level comes next, or the front end when that level is complete or the map has no levels.
TEST(ChinaSplashTest, ContinuingGoesToTheNarratorScreenOnceThenTheFirstLevelOrTheFrontEnd) {
    struct Case {
        const char* name;
        TextLanguage language;
        bool launchedBefore;
        bool firstLevelComplete;
        bool noLevels;
        const char* next;  // the loading scene's next scene; "ChinaStar" is loaded directly
    };
    const Case cases[] = {
        {"first launch in Simplified Chinese", TextLanguage::ChineseSimplified, false, false, false,
         "ChinaStar"},
        {"later launch", TextLanguage::ChineseSimplified, true, false, false, "s/L1a.json"},
        {"first launch in English", TextLanguage::English, false, false, false, "s/L1a.json"},
        {"first level complete", TextLanguage::ChineseSimplified, true, true, false, "s/FrontEnd.json"},
        {"no levels", TextLanguage::English, false, false, true, "s/FrontEnd.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginScreen w;
        w.Build();
        GameTextService::currentLanguage = c.language;
        // The stored value is 0, so it is the presence of the key that marks an earlier launch.
        if (c.launchedBefore) engine::PlayerPrefs::SetInt(ChinaSplash::FirstLaunch_KEY, 0);
        if (c.firstLevelComplete) w.progress->CompleteLevel(w.l1);
        if (c.noLevels) w.map->sceneLists.clear();
        w.s.Click(w.guest);
        const bool star = std::string(c.next) == "ChinaStar";
        // The narrator screen is loaded directly and leaves this name empty. The other targets
        // wait here while the loading scene itself is requested, so the last check looks for
        // "Loading" in the path.
        EXPECT_EQ(LoadingScene::nextSceneToLoad, star ? "" : c.next);
        // The key is written on the way to the narrator screen only, so a first launch in English
        // leaves it unset.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(ChinaSplash::FirstLaunch_KEY), c.launchedBefore || star);
        // Going on to the first level must also unlock its scene list.
        if (std::string(c.next) == "s/L1a.json") {
            EXPECT_TRUE(w.progress->IsSceneListUnlocked("L1"));
        }
        ASSERT_FALSE(w.requested.empty());
        EXPECT_NE(w.requested.back().find(star ? "ChinaStar" : "Loading"), std::string::npos)
            << w.requested.back();
        // The language is a static that outlives the screen, so it is put back for the next case
        // and for later tests.
        GameTextService::currentLanguage = TextLanguage::English;
    }
}

TEST(ChinaSplashTest, LoggedInFollowsThePreferenceAndShowLoginOpensTheMapsLoginScene) {
    LoginScreen w;
    w.Build();
    engine::PlayerPrefs::SetInt(ChinaSplash::LOGGED_IN_KEY, 1);
    EXPECT_TRUE(ChinaSplash::IsLoggedIn());
    ChinaSplash::Logout();
    EXPECT_FALSE(ChinaSplash::IsLoggedIn());

    // With no login scene in the map the call changes nothing, and the name stays empty.
    ChinaSplash::ShowLogin();  // the map names none
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
    w.map->loginScene = "s/ChinaLogin.json";
    ChinaSplash::ShowLogin();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/ChinaLogin.json");
    // Opens the front end although L1 is not complete, whereas continuing after a login would
    // start L1.
    w.splash->GoLevelSelect();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
}

TEST(ChinaSplashTest, WithoutAFlowServiceContinuingIsAnErrorLineAndNothingElse) {
    LoginScreen w;
    w.Build();
    // Destroyed at once and not at the end of a frame, so the press already finds no service.
    engine::Object::DestroyImmediate(w.flow->gameObject());
    w.world().log().ExpectError("no game flow service with a level map");
    w.s.Click(w.guest);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
}

}  // namespace
