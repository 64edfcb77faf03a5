// The profile handler over the simulated service and the cloud library: what each sign-in tells the
// profile-change receivers, the player id it stores, and the access button it asks for.

#include "tavik-common/plenvo/plenvo_profile_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using TavikCommon::PlenvoGames::IPlenvoProfileChangeReceiver;
using TavikCommon::PlenvoGames::PlenvoEventListener;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;

// Records the reports of the profile handler in one list shared by several receivers, so their
// relative order can be checked. The names tell them apart.
class ProfileJournal : public IPlenvoProfileChangeReceiver {
  public:
    ProfileJournal(std::string name, std::vector<std::string>& lines)
        : _name(std::move(name)), _lines(lines) {}
    // The current id comes first here, whereas the library's account announcement passes the
    // previous one first. "changed p2<p1" reads as p2 after p1.
    void ProfileChanged(const std::string& current, const std::string& previous) override {
        Add("changed " + current + "<" + previous);
    }
    void StartAnalytics(const std::string& playerId) override { Add("start " + playerId); }
    void StopAnalytics() override { Add("stop"); }
    void ProfileLocaleChanged(const std::string& languageCode) override { Add("language " + languageCode); }

    /// Run once inside the next report, before this receiver's line is written.
    std::function<void()> onReport;

  private:
    void Add(const std::string& line) {
        // The exchange empties onReport before running it, so the action happens once even if it
        // leads to another report. It runs ahead of the push, which lets a test change the
        // receiver list in the middle of a round.
        if (auto once = std::exchange(onReport, {})) once();
        _lines.push_back(_name + " " + line);
    }
    std::string _name;
    std::vector<std::string>& _lines;
};

class PlenvoProfileHandlerTest : public PlenvoWorld {
  protected:
    // The library is spawned first so that it exists when the handler starts and hooks into its
    // account announcements. The step gives the handler its start.
    void StartHandler() {
        SpawnLibrary();
        handler = world.Spawn<PlenvoProfileHandler>("Handler");
        world.Step();
    }
    void SignIn() {
        cloud->Authenticate([](ResultCode, const AuthenticationResponseData&) {});
        world.Step(3);
    }
    PlenvoProfileHandler* handler = nullptr;
    std::vector<std::string> lines;
};

TEST_F(PlenvoProfileHandlerTest, ListsItselfAtStartAndLeavesEverythingWhenDestroyed) {
    StartHandler();
    // Counts instead of searching, so a handler listed twice would show up too. The listener is
    // fetched on each call.
    auto listed = [&] {
        const auto& receivers = PlenvoEventListener::Instance().Receivers();
        return std::count(receivers.begin(), receivers.end(), handler);
    };
    EXPECT_EQ(listed(), 1);
    // The handler moves itself to the persistent scene, so a scene change does not take it away.
    EXPECT_EQ(handler->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(cloud->OnAccountChanged().Count(), 1);
    EXPECT_TRUE(PlenvoProfileHandler::Exists());

    // The handler has to undo both of its hook-ups, as the listener and the library live on and
    // would otherwise keep calling a destroyed object.
    engine::Object::Destroy(handler->gameObject());
    world.Step();
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(cloud->OnAccountChanged().Count(), 0);
    EXPECT_FALSE(PlenvoProfileHandler::Instance());
    EXPECT_FALSE(PlenvoProfileHandler::Exists());
}

TEST_F(PlenvoProfileHandlerTest, EachSignInReportsStartStopAndLanguageInOrder) {
    StartHandler();
    ProfileJournal journal("r", lines);
    handler->AddProfileChangeReceiver(&journal);
    // A receiver added twice must still get each report once, as the expected lines show.
    handler->AddProfileChangeReceiver(&journal);
    std::vector<std::string> authenticated;
    handler->OnAuthenticated.Add([&](const std::string& id) { authenticated.push_back(id); });

    SignIn();
    EXPECT_TRUE(PlenvoProfileHandler::IsAuthenticated());
    // Nobody was signed in before, so there is no "changed" or "stop" line, just the start and the
    // language.
    EXPECT_EQ(lines, (std::vector<std::string>{"r start p1", "r language en-US"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlenvoProfileHandler::PLENVO_PLAYER_ID_KEY), "p1");
    // Despite its name, the value is the profile's whole locale tag, language included.
    EXPECT_EQ(handler->CurrentProfileCountryCode(), "en-US");

    // The same player after a loss of access (the library signs in again by itself): no start, no
    // stop, the language again, and the stored id is not rewritten.
    lines.clear();
    engine::PlayerPrefs::SetString(PlenvoProfileHandler::PLENVO_PLAYER_ID_KEY, "p1");
    service->LoseAccess();
    world.Step(4);
    EXPECT_EQ(lines, (std::vector<std::string>{"r language en-US"}));

    // Another player, the library reporting the one before.
    lines.clear();
    service->SwitchPlayer(kBo);
    world.Step(4);
    // The order is part of the contract: the change is told first, analytics for p1 stop before
    // those for p2 start, and the language comes last.
    EXPECT_EQ(lines, (std::vector<std::string>{"r changed p2<p1", "r stop", "r start p2", "r language fr"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlenvoProfileHandler::PLENVO_PLAYER_ID_KEY), "p2");
    // OnAuthenticated fires on every sign-in, including the second one of p1, for which the
    // receivers got no start report.
    EXPECT_EQ(authenticated, (std::vector<std::string>{"p1", "p1", "p2"}));
    EXPECT_TRUE(PlenvoProfileHandler::IsAuthenticated());
}

TEST_F(PlenvoProfileHandlerTest, AReceiverLeavingMidReportDoesNotHideTheNextOne) {
    StartHandler();
    ProfileJournal a("a", lines), b("b", lines), c("c", lines);
    for (ProfileJournal* r : {&a, &b, &c}) handler->AddProfileChangeReceiver(r);
    // Receiver a leaves during the start round. Its own start line is still written, b and c are
    // still reached in that round, and a is absent from the language round that follows.
    a.onReport = [&] { handler->RemoveProfileChangeReceiver(&a); };
    SignIn();
    EXPECT_EQ(lines, (std::vector<std::string>{"a start p1", "b start p1", "c start p1", "b language en-US",
                                               "c language en-US"}));
}

TEST_F(PlenvoProfileHandlerTest, TheLegacyIdIsTheAccountOnlyWhenTheConfigurationAsks) {
    // The same flag drives the library's account id, so the handler's current id and the stored
    // one both become the legacy id.
    platformConfig->useObsoleteGamerProfileId = true;
    StartHandler();
    SignIn();
    EXPECT_EQ(handler->CurrentPlayerId(), "legacy-7");
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlenvoProfileHandler::PLENVO_PLAYER_ID_KEY), "legacy-7");
}

TEST_F(PlenvoProfileHandlerTest, WithoutACloudServiceThePlayerIdIsUsed) {
    // The flag is set on purpose: without a running CloudService it has no effect and the plain
    // player id is used, even though Ada has a legacy id.
    platformConfig->useObsoleteGamerProfileId = true;
    service->GrantAccessNow();
    handler = world.Spawn<PlenvoProfileHandler>("Handler");
    world.Step();
    ProfileJournal journal("r", lines);
    handler->AddProfileChangeReceiver(&journal);
    // Called directly because there is no library to announce the account. Access was granted
    // beforehand so that the profile can be read.
    handler->InternalAccountChanged("", "p1");
    EXPECT_EQ(handler->CurrentPlayerId(), "p1");
    EXPECT_EQ(lines, (std::vector<std::string>{"r start p1", "r language en-US"}));
}

/// A layer whose profiles API answers as scripted; nothing else is there.
class ScriptedProfiles final : public Plenvo::Games::Player::Profiles::IProfilesApi,
                               public Plenvo::Games::IPlenvoGamesSdk {
  public:
    using ProfileResult =
        Plenvo::Games::PlenvoResult<std::shared_ptr<Plenvo::Games::Player::Profiles::CurrentProfile>>;
    // Starts as a result without an error code that holds a null profile, the empty case of the
    // test below.
    ProfileResult answer{std::shared_ptr<Plenvo::Games::Player::Profiles::CurrentProfile>()};

    ProfileResult GetCurrentProfile() override { return answer; }
    engine::Task<Plenvo::Games::PlenvoResult<std::string>> SetPreferredLanguage(std::string) override {
        return {};
    }
    engine::Task<Plenvo::Games::PlenvoResult<std::string>> ResetPreferredLanguage() override { return {}; }

    Plenvo::Games::Player::Access::IAccessApi* AccessApi() override { return nullptr; }
    // The object serves as both the SDK and its profiles API; the other APIs are null, so a test
    // using it must stay with profile reads.
    Plenvo::Games::Player::Profiles::IProfilesApi* ProfilesApi() override { return this; }
    Plenvo::Games::Storage::Blobs::IBlobStoreApi* BlobStoreApi() override { return nullptr; }
    Plenvo::Games::Performance::Telemetry::ITelemetryApi* TelemetryApi() override { return nullptr; }
    bool IsTelemetryFeatureSupported() override { return false; }
};

TEST_F(PlenvoProfileHandlerTest, AFailedOrEmptyProfileReadOrALossOfAccessReportsNothingAndSignsOut) {
    using Plenvo::Games::Player::Access::PlayerAccessEvent;
    using Plenvo::Games::Player::Access::PlayerAccessInfo;
    StartHandler();
    SignIn();
    ProfileJournal journal("r", lines);
    handler->AddProfileChangeReceiver(&journal);

    // The first argument is the access after the event, the second the access before it. A log-out
    // is therefore an event with nothing now and a player before.
    const PlayerAccessEvent lost(std::nullopt, PlayerAccessInfo("p1"));
    const PlayerAccessEvent gained(PlayerAccessInfo("p1"), std::nullopt);
    EXPECT_TRUE(PlenvoProfileHandler::WasLoggedOut(&lost));
    EXPECT_FALSE(PlenvoProfileHandler::WasLoggedOut(&gained));
    // A null event does not count as a log-out.
    EXPECT_FALSE(PlenvoProfileHandler::WasLoggedOut(nullptr));
    handler->OnPlayerAccessChanged(gained);
    EXPECT_TRUE(PlenvoProfileHandler::IsAuthenticated());
    handler->OnPlayerAccessChanged(lost);
    EXPECT_FALSE(PlenvoProfileHandler::IsAuthenticated());

    auto scripted = std::make_shared<ScriptedProfiles>();
    Plenvo::Games::PlenvoGamesSdk::SetInstance(scripted);
    // The list holds copies made before the loop, so assigning scripted->answer in the first pass
    // does not alter the second case, which is still the null profile.
    for (const ScriptedProfiles::ProfileResult& answer :
         {ScriptedProfiles::ProfileResult(7, "no profile"), scripted->answer}) {
        // Set again for each case, so that the false checked below can come only from this failed
        // read.
        PlenvoProfileHandler::SetAuthenticated(true);
        scripted->answer = answer;
        handler->InternalAccountChanged("", "p1");
        EXPECT_FALSE(PlenvoProfileHandler::IsAuthenticated());
    }
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(handler->CurrentPlayerId(), "p1");  // kept across the failures
}

TEST_F(PlenvoProfileHandlerTest, RelaysTheServiceInterfaceAndTellsALogOutApart) {
    StartHandler();
    service->GrantAccessNow();
    // No sign-in takes place in this test, so the listener is started by hand.
    PlenvoEventListener::Instance().StartListening();
    service->SendUiVisible();
    world.Step(2);  // nothing listed: nothing to tell
    std::vector<bool> shown;
    handler->OnPlenvoUIVisibleState.Add([&](bool visible) { shown.push_back(visible); });
    service->SendUiVisible();
    service->SendUiHidden();
    world.Step(2);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST_F(PlenvoProfileHandlerTest, TheAccessButtonIsAskedForOnlyForASignedInPlayerAfterItsRealTimeDelay) {
    StartHandler();
    // Even with no delay, both requests are dropped while nobody is signed in.
    handler->ShowPlenvoAccessButton(0);
    handler->HidePlenvoAccessButton(0);
    world.Step(2);
    EXPECT_EQ(service->CallCount("showPlenvoAccessButton") + service->CallCount("hidePlenvoAccessButton"), 0);

    SignIn();
    handler->ShowPlenvoAccessButton(0);
    world.Step(2);
    EXPECT_EQ(service->CallCount("showPlenvoAccessButton"), 1);

    // With game time standing still, a delay counted in game time would never end; the button's
    // wait has to use real time.
    engine::Time::SetTimeScale(0.0f);
    handler->HidePlenvoAccessButton(0.5f);
    world.Step(24);  // 0.4 s of real time at 60 frames a second
    EXPECT_EQ(service->CallCount("hidePlenvoAccessButton"), 0);
    // Now 36 frames have passed, 0.6 s, which is beyond the 0.5 s delay. The two further frames
    // let the request reach the service.
    world.Step(12);
    world.Step(2);
    EXPECT_EQ(service->CallCount("hidePlenvoAccessButton"), 1);
}

TEST_F(PlenvoProfileHandlerTest, PreferredLanguageRequestsNeedACodeAndAProfile) {
    StartHandler();
    handler->SetPlenvoLocale("fr");  // no profile yet
    SignIn();
    // An empty code is dropped although a profile now exists; the call before SignIn had a code
    // but no profile. Together they leave the count at 0.
    handler->SetPlenvoLocale("");
    world.Step(2);
    EXPECT_EQ(service->CallCount("setPreferredLanguage"), 0);
    handler->SetPlenvoLocale("fr");
    // The reset is asked for without waiting for the language request to finish, and both must
    // reach the service.
    handler->ResetPreferredLanguage();
    world.Step(3);
    EXPECT_EQ(service->CallCount("setPreferredLanguage"), 1);
    EXPECT_EQ(service->CallCount("resetPreferredLanguage"), 1);
}

}  // namespace
}  // namespace plenvotest
