// The subscription account system: signing in through the service's player access, the account check
// against the stored account, and the changes of player the service reports afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using TavikCommon::PlenvoGames::PlenvoEventListener;

/// The sign-in callbacks and account announcements of a library, in the order they came.
class AccountJournal {
  public:
    // The delegate is taken out, extended and set back, so listeners already on it stay. The
    // lambda keeps a pointer to this journal, which therefore has to outlive the library's
    // announcements.
    explicit AccountJournal(CloudService& cloud) {
        AccountChanged listeners = cloud.OnAccountChanged();
        listeners.Add([this](const std::string& previous, const std::string& current) {
            lines.push_back("announce " + previous + ">" + current);
        });
        cloud.SetOnAccountChanged(listeners);
    }
    // Writes the name, the numeric result code and the account id, then the previous account if
    // there is one: "callback 1 p1 from p0". With an empty account id the line ends in a space, as
    // in "callback 2 ".
    AuthenticationResponseDelegate Callback(const std::string& name = "callback") {
        return [this, name](ResultCode code, const AuthenticationResponseData& data) {
            lines.push_back(name + " " + std::to_string(static_cast<int>(code)) + " " + data.accountId +
                            (data.previousAccountId.empty() ? "" : " from " + data.previousAccountId));
        };
    }
    std::vector<std::string> lines;
};

class PlenvoAccountTest : public PlenvoWorld {
  protected:
    explicit PlenvoAccountTest(bool android = true) : PlenvoWorld(android) {}

    // The journal needs the spawned library to hook into. Tests that change platformConfig do so
    // before this call.
    void Start() {
        SpawnLibrary();
        journal = std::make_unique<AccountJournal>(*cloud);
    }
    // The access answer arrives at a frame start, its continuation runs on a worker, and the
    // library's step then dispatches the event, hence several frames by default.
    void SignIn(int frames = 3) {
        cloud->Authenticate(journal->Callback());
        world.Step(frames);
    }
    std::vector<std::string>& Lines() { return journal->lines; }

    std::unique_ptr<AccountJournal> journal;
};

TEST_F(PlenvoAccountTest, SigningInComparesThePlayerWithTheStoredAccount) {
    struct Case {
        const char* stored;  // nullptr: none
        std::vector<std::string> lines;
    };
    // No stored account and the same account both give code 0 and an announcement with an empty
    // previous id. A different stored account, p0 against p1, gives code 1 and names p0 in both
    // the callback and the announcement.
    const Case cases[] = {
        {nullptr, {"callback 0 p1", "announce >p1"}},
        {"p1", {"callback 0 p1", "announce >p1"}},
        {"p0", {"callback 1 p1 from p0", "announce p0>p1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // The rows share one world, so the accounts stored by the previous row's sign-in have to
        // go first.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) {
            engine::PlayerPrefs::SetString(CloudConstant::DEFAULT_ACCOUNT_KEY, c.stored);
            engine::PlayerPrefs::SetString(CloudConstant::CURRENT_ACCOUNT_KEY, c.stored);
        }
        // The previous row's library is destroyed and given a frame to go before Start replaces
        // the journal its listener points to. On the first row there is no library yet.
        if (cloud) engine::Object::Destroy(cloud->gameObject());
        world.Step();
        Start();
        SignIn();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_TRUE(cloud->IsAuthenticated());
        EXPECT_EQ(cloud->AccountId(), "p1");
        EXPECT_FALSE(Account().CallingAuthenticate());
    }
}

TEST_F(PlenvoAccountTest, ChangesOfPlayerAfterSigningInReachTheLibraryWithoutACaller) {
    Start();
    SignIn();
    Lines().clear();

    // The same player again: nothing to report.
    service->SwitchPlayer(kAda);
    // The switch is delivered through the listener, without an Authenticate call from the test.
    world.Step(2);
    EXPECT_TRUE(Lines().empty());

    // Another player: the library moves to the new account's folder and announces it.
    const std::string before = cloud->GetPersistentDataPath();
    service->SwitchPlayer(kBo);
    world.Step(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"announce p1>p2"}));
    EXPECT_EQ(cloud->AccountId(), "p2");
    EXPECT_NE(cloud->GetPersistentDataPath(), before);
    Lines().clear();

    // A lost access is asked for again; the player who comes back is reported even though it is the same.
    service->LoseAccess();
    world.Step(4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"announce >p2"}));
    EXPECT_TRUE(cloud->IsAuthenticated());
    // One request came from SignIn, the other from the library itself after the loss.
    EXPECT_EQ(service->CallCount("requestPlayerAccess"), 2);
}

TEST_F(PlenvoAccountTest, TheLegacyIdIsTheAccountWhenAskedForAndPresent) {
    // Ada carries the legacy id "legacy-7" and Bo an empty one, which gives one player for each
    // outcome.
    platformConfig->useObsoleteGamerProfileId = true;
    Start();
    SignIn();
    EXPECT_EQ(cloud->AccountId(), "legacy-7");
    // Bo's legacy id comes back empty: his player id stands.
    service->SwitchPlayer(kBo);
    world.Step(2);
    EXPECT_EQ(cloud->AccountId(), "p2");
}

class DesktopAccountTest : public PlenvoAccountTest {
  protected:
    // With false, Boot does not build the simulated service, so service stays null in these tests
    // and must not be dereferenced.
    DesktopAccountTest() : PlenvoAccountTest(false) {}
};

TEST_F(DesktopAccountTest, OnTheNoOpApisTheLegacyIdsErrorLeavesThePlayerIdAndSigningInIsImmediate) {
    platformConfig->useObsoleteGamerProfileId = true;
    Start();
    cloud->Authenticate(journal->Callback());
    // The no-op access answer is complete when awaited: the sign-in ends inside the call.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"callback 0 0", "announce >0"}));
    EXPECT_EQ(cloud->AccountId(), "0");
}

TEST_F(PlenvoAccountTest, ASecondAuthenticateWhileOneRunsIsDroppedAndNeverAnswered) {
    Start();
    // The two-frame delay keeps the first request open while the second Authenticate comes in.
    service->ScriptPlan("requestPlayerAccess", Plan::AfterFrames(2));
    cloud->Authenticate(journal->Callback("first"));
    cloud->Authenticate(journal->Callback("second"));
    world.Step(4);
    // Only "first" is answered. A caller that authenticates during a running sign-in cannot count
    // on its callback.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first 0 p1", "announce >p1"}));
    EXPECT_EQ(service->CallCount("requestPlayerAccess"), 1);
}

TEST_F(PlenvoAccountTest, ARefusedAccessAnswersTheAuthenticationWithFailureAndTheNextOneIsHeard) {
    Start();
    service->RefuseAccess(-4, "Player access refused");
    SignIn();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "callback 2 ");
    EXPECT_FALSE(cloud->IsAuthenticated());
    // The flag has to be cleared on failure too: while it is set, a further Authenticate is
    // dropped, and the retry below would never be heard.
    EXPECT_FALSE(Account().CallingAuthenticate());

    service->AllowAccess();
    SignIn();
    // The journal was not cleared, so the failure line is still at the front and the newest line
    // is checked.
    EXPECT_EQ(Lines().back(), "announce >p1");
}

TEST_F(PlenvoAccountTest, AFailedProfileReadLogsTheErrorAndReportsNothing) {
    Start();
    SignIn();
    Lines().clear();
    // Access is lost for good: the login check that follows the refused request finds no profile.
    service->RefuseAccess();
    // The expectation is set before the frames in which the error is logged. The trailing space
    // belongs to the message.
    world.log().ExpectError("Error getting current profile. This should not happen. ");
    // Refusal is already in force here, so the request the library makes by itself after the loss
    // is turned down.
    service->LoseAccess();
    world.Step(4);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(cloud->IsAuthenticated());
}

TEST_F(PlenvoAccountTest, AResetDuringAnAuthenticationAnswersItWithFailureOnTheNextFrame) {
    Start();
    service->ScriptPlan("requestPlayerAccess", Plan::Held());
    cloud->Authenticate(journal->Callback());
    cloud->ResetAndReinitialise();
    // The reset does not call back from inside itself; the failure arrives with the next step.
    EXPECT_TRUE(Lines().empty());
    world.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"callback 2 "}));
    // The stale access answer does nothing; a new authentication is heard.
    service->ReleaseAll();
    world.Step(2);
    // The released answer belongs to the sign-in that the reset ended, so it must not add a second
    // line.
    EXPECT_EQ(Lines().size(), 1u);
    SignIn();
    EXPECT_EQ(Lines().back(), "announce >p1");
}

TEST_F(PlenvoAccountTest, InitialiseListensOnceAndRecheckAsksNothing) {
    Start();
    const auto& receivers = PlenvoEventListener::Instance().Receivers();
    // SpawnLibrary has already set the account system up, so this is a repeat, and the receiver
    // must still be listed once.
    Account().Initialise();
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), &Account()), 1);
    SignIn();
    Lines().clear();
    Account().RecheckAccountId();
    // False means the application resumes. Neither this nor the recheck may send another access
    // request; the one counted below is SignIn's.
    cloud->OnApplicationPause(false);
    world.Step(3);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(service->CallCount("requestPlayerAccess"), 1);
}

TEST_F(PlenvoAccountTest, APlayerIdThatIsNoSafeFolderNameStillSignsInInsideTheRoot) {
    for (const char* id : {"../p", "a/b"}) {
        SCOPED_TRACE(id);
        service->SwitchPlayer(ScriptedPlayer{id, "Eve"});
        // The first id is met by a full sign-in, the second by a switch of player in the running
        // library, so both ways to a folder name are covered.
        if (!cloud) {
            Start();
            SignIn();
        }
        world.Step(2);
        EXPECT_EQ(cloud->AccountId(), id);
        const std::string root =
            engine::Path::Combine(engine::Application::GetPersistentDataPath(), "CloudSave");
        const std::string folder = cloud->GetPersistentDataPath();
        // A result of 0 from rfind at position 0 means the folder begins with the root and a
        // slash.
        EXPECT_EQ(folder.rfind(root + "/", 0), 0u) << folder;
        EXPECT_EQ(folder.find(".."), std::string::npos) << folder;
        // The parent must be the root itself, so "a/b" has to become one folder name and not two
        // nested folders.
        EXPECT_EQ(engine::Path::GetDirectoryName(folder), root) << folder;
    }
}

}  // namespace
}  // namespace plenvotest
