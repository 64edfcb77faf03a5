// Sign-ins: the device's account keys, the switch of folders, the answer and the announcement, across
// process restarts on one data folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"
#include "testkit/kill_test.h"

namespace {

using namespace cloudtest;
using TavikCommon::Cloud::Sync::CloudMetadata;
using TavikCommon::Cloud::Sync::LocalStorageData;
using TavikCommon::Cloud::Sync::SyncFileOperationSystem;

// Joins the name to the root exactly as given, so it only suits plain names. The test with ids
// such as "a/b" compares against GetAccountPersistentData instead.
std::string Folder(const std::string& name) {
    return engine::Path::Combine(CloudWorld::Root(), name);
}

/// A process start on the same data folder: unsaved device preferences are lost.
CloudService* Restart(CloudWorld& w) {
    engine::PlayerPrefs::SimulateKill();
    testkit::RestartEngine(w.world.dataFolder());
    // The device id and the config are set up again after the engine restart and before Spawn, so
    // the new service finds both when it starts. Callers go on with the returned service in place
    // of their old pointer.
    engine::Application::SetDeviceUniqueIdentifier("dev");
    AddConfigResource();
    return w.Spawn();
}

// What one sign-in produced. The code starts as Failure, so a failed answer and no answer at all
// look alike there; only a "callback" entry in the events proves that the callback ran.
struct SignIn {
    ResultCode code = ResultCode::Failure;
    AuthenticationResponseData data;
    std::vector<std::string> events;  // "callback" and "announce prev>new", in order
};

// Runs one sign-in with a temporary listener. Both lambdas write into the local result by
// reference, so the answer and the announcement are expected to arrive before Authenticate
// returns, and the listener has to be gone before this function does.
SignIn SignInAs(CloudService& service, const std::string& account) {
    SignIn result;
    AccountChanged listeners = service.OnAccountChanged();
    const auto token = listeners.Add([&](const std::string& previous, const std::string& current) {
        result.events.push_back("announce " + previous + ">" + current);
    });
    // The list is edited as a local and handed back; the listener is in place before Authenticate
    // so that it hears this sign-in's announcement.
    service.SetOnAccountChanged(listeners);
    CloudWorld::Account(service).accountId = account;
    service.Authenticate([&](ResultCode code, const AuthenticationResponseData& data) {
        result.code = code;
        result.data = data;
        result.events.push_back("callback");
    });
    // Read afresh instead of reusing the earlier local, so a listener added or removed during the
    // sign-in is not undone by the write below.
    listeners = service.OnAccountChanged();
    listeners.Remove(token);
    service.SetOnAccountChanged(listeners);
    return result;
}

// Walks through A, A, B, A with a process restart before each sign-in, so whatever links one step
// to the next must come from the data folder or the saved device preferences.
TEST(AccountSystem, SignInsAcrossRestartsMoveBetweenAccountFolders) {
    CloudWorld w;
    using Status = CloudConstant::AuthenticationStatusCode;
    struct Step {
        const char* account;
        ResultCode code;
        const char* previous;
        Status status;
        const char* folder;
    };
    // The second A expects an empty previous id again, because the account did not change. B
    // expects "A" as previous, which must have survived the restart. The return to A expects
    // "Default" and not a folder named "A", since A was the device's first account.
    const Step steps[] = {{"A", ResultCode::Success, "", Status::OK, "Default"},
                          {"A", ResultCode::Success, "", Status::OK, "Default"},
                          {"B", ResultCode::SuccessWithConflict, "A", Status::AccountSwitched, "B"},
                          {"A", ResultCode::SuccessWithConflict, "B", Status::AccountSwitched, "Default"}};
    for (const Step& step : steps) {
        CloudService* service = Restart(w);
        // Tags the loaded preferences with the path of the folder they belong to, so the checks
        // below can tell by a text search whose preferences a file holds.
        service->GetComponentData<CloudPreferences>()->SetChangeTag("of", service->GetPersistentDataPath());
        // Taken before the sign-in moves the path: the Default folder for the step to B, and B's
        // folder for the step back to A.
        const std::string before = service->GetPersistentDataPath();
        const SignIn signIn = SignInAs(*service, step.account);
        const std::string name = std::string("sign-in as ") + step.account + " from " + before;
        EXPECT_EQ(signIn.code, step.code) << name;
        EXPECT_EQ(signIn.data.previousAccountId, step.previous) << name;
        EXPECT_EQ(signIn.data.platformResultCode, step.status) << name;
        // The order counts: the caller gets its answer first and the listeners hear the
        // announcement after it, even when the account stayed the same.
        EXPECT_EQ(signIn.events,
                  (std::vector<std::string>{"callback",
                                            std::string("announce ") + step.previous + ">" + step.account}))
            << name;
        // The first account is written once and stays "A" through the later steps, while the
        // current account follows each sign-in.
        EXPECT_EQ(engine::PlayerPrefs::GetString("DEFAULT_ACCOUNT_KEY"), "A") << name;
        EXPECT_EQ(engine::PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY"), step.account) << name;
        EXPECT_EQ(service->AccountId(), step.account) << name;
        EXPECT_EQ(service->GetPersistentDataPath(), Folder(step.folder)) << name;
        EXPECT_TRUE(
            engine::File::DirectoryExists(engine::Path::Combine(Folder(step.folder), "CloudSaveCache")));
        // Only the last two steps change folders; the first two stay in Default and have no old
        // folder to compare with.
        if (step.code == ResultCode::SuccessWithConflict) {
            // The previous folder's preferences were saved there before the move...
            const auto saved =
                engine::File::ReadAllText(engine::Path::Combine(before, "Preferences/Preferences.dat"));
            EXPECT_NE(saved->find(before), std::string::npos) << name;
            // ...and the record now holds the new folder's, so the next pause writes nothing of the old one.
            EXPECT_NE(service->GetComponentData<CloudPreferences>()->GetChangeTag("of"), before) << name;
            service->OnApplicationPause(true);
            const auto now = engine::File::ReadAllText(
                engine::Path::Combine(Folder(step.folder), "Preferences/Preferences.dat"));
            EXPECT_EQ(now->find(before), std::string::npos) << name;
        }
    }
}

// Gives A and B different slots, so the final list shows both halves of a switch: B's file was
// read in, and A's SaveSlot2_1 was dropped from the records.
TEST(AccountSystem, ASwitchReadsTheNewFoldersSaveFiles) {
    CloudWorld w;
    CloudService* service = Restart(w);
    SignInAs(*service, "A");
    auto meta = CloudMetadata::Create("");
    // B has not signed in yet, so its folder is made by hand and the file is written straight into
    // it, past the service that is still working in A's folder.
    engine::File::CreateDirectory(Folder("B"));
    ASSERT_TRUE(TavikCommon::Cloud::Sync::SyncFileWriter::WriteFile(
        engine::Path::Combine(Folder("B"), "SaveSlot1_1.sav"), *meta, {}));
    service->GetSystem<SyncFileOperationSystem>()->Save("SaveSlot2_1", *meta, {});
    SignInAs(*service, "B");
    EXPECT_EQ(service->GetComponentData<LocalStorageData>()->GetIds(),
              std::vector<std::string>{"SaveSlot1_1"});
}

TEST(AccountSystem, AFailedSignInChangesNothing) {
    // Each failure code gets a fresh world, so the second round does not build on what the first
    // one left.
    for (const ResultCode failure : {ResultCode::Failure, ResultCode::FailureNoNetwork}) {
        CloudWorld w;
        CloudService* service = Restart(w);
        SignInAs(*service, "A");
        // A marker file in the active folder: it would be missing at the end if the failed sign-in
        // had cleared or replaced that folder.
        engine::File::WriteAllText(engine::Path::Combine(service->GetPersistentDataPath(), "keep.json"), "k");
        CloudWorld::Account(*service).answer = failure;
        const SignIn signIn = SignInAs(*service, "B");
        EXPECT_EQ(signIn.code, failure);
        EXPECT_EQ(signIn.data.accountId, "B");  // the record as the subclass gave it
        EXPECT_EQ(signIn.data.platformResultCode, CloudConstant::AuthenticationStatusCode::Unknown);
        // No "announce" entry: a failed sign-in answers its caller and leaves the listeners alone.
        EXPECT_EQ(signIn.events, std::vector<std::string>{"callback"});
        EXPECT_EQ(service->AccountId(), "A");
        EXPECT_EQ(engine::PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY"), "A");
        EXPECT_EQ(service->GetPersistentDataPath(), Folder("Default"));
        EXPECT_TRUE(engine::File::FileExists(engine::Path::Combine(Folder("Default"), "keep.json")));
    }
}

TEST(AccountSystem, TheOfflineAccountSystemAlwaysFailsAndKeepsTheStartUpFolder) {
    CloudWorld w(false);
    // Both keys are set before Spawn because the start-up folder is chosen from them: with A as
    // first and B as current account the service starts in B's folder, and the failing sign-in
    // must leave it there.
    engine::PlayerPrefs::SetString("DEFAULT_ACCOUNT_KEY", "A");
    engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "B");
    AddConfigResource(true);
    CloudService* service = w.Spawn();
    int calls = 0;
    service->Authenticate([&](ResultCode code, const AuthenticationResponseData&) {
        ++calls;
        EXPECT_EQ(code, ResultCode::Failure);
    });
    // Counted right after Authenticate without stepping the world, so the failure has to be
    // answered exactly once and within the call.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(service->IsAuthenticated());
    EXPECT_EQ(service->GetPersistentDataPath(), Folder("B"));
}

TEST(AccountSystem, ListenersHearEveryAnnouncementInOrderAlsoWithoutACaller) {
    CloudWorld w;
    CloudService* service = Restart(w);
    std::vector<std::string> heard;
    // Each round reads the list again before adding to it, so "second" joins "first" instead of
    // replacing it.
    for (const char* name : {"first", "second"}) {
        AccountChanged listeners = service->OnAccountChanged();
        listeners.Add([&heard, name](const std::string& a, const std::string& b) {
            heard.push_back(std::string(name) + " " + a + ">" + b);
        });
        service->SetOnAccountChanged(listeners);
    }
    CloudWorld::Account(*service).ReportPlayer("P");
    CloudWorld::Account(*service).ReportPlayer("Q");
    // Two reports heard by two listeners make four lines, grouped by report: both listeners hear
    // ">P" before either hears "P>Q". Nobody called Authenticate, so no callback is involved.
    EXPECT_EQ(heard, (std::vector<std::string>{"first >P", "second >P", "first P>Q", "second P>Q"}));
}

TEST(AccountSystem, RecheckingWhenNotSignedInDoesNothing) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    ScriptedAccount& account = CloudWorld::Account(*service);
    // The first recheck runs while signed out and must not reach Authenticate; after signedIn is
    // set the same call does so once, which shows that the flag decides.
    account.RecheckAccountId();
    EXPECT_EQ(account.authenticateCalls, 0);
    account.signedIn = true;
    account.RecheckAccountId();
    EXPECT_EQ(account.authenticateCalls, 1);
}

TEST(AccountSystem, AnIdThatIsNoSafeFolderNameIsStoredAsItIsAndItsFolderStaysInside) {
    for (const char* id : {"../evil", "a/b"}) {
        CloudWorld w;
        CloudService* service = Restart(w);
        // A plain account signs in first and takes the Default folder, so the odd id after it
        // needs a folder derived from its own name.
        SignInAs(*service, "first");
        const SignIn signIn = SignInAs(*service, id);
        EXPECT_EQ(signIn.code, ResultCode::SuccessWithConflict);
        EXPECT_EQ(engine::PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY"), id);
        EXPECT_EQ(service->AccountId(), id);
        EXPECT_TRUE(engine::Path::IsInside(CloudWorld::Root(), service->GetPersistentDataPath())) << id;
        EXPECT_EQ(service->GetPersistentDataPath(), CloudFileUtils::GetAccountPersistentData(id));
        // Clearing must stay within the odd id's folder: Default, which belongs to "first", has to
        // survive it.
        service->ClearPersistentData();
        EXPECT_TRUE(engine::File::DirectoryExists(Folder("Default")));
        EXPECT_TRUE(engine::Path::IsInside(CloudWorld::Root(), service->GetPersistentDataPath()));
    }
}

TEST(AccountSystem, TheFirstSignInIsDurableBeforeTheNextPause) {
    CloudWorld w;
    CloudService* service = Restart(w);
    SignInAs(*service, "A");
    // Killed before any pause: the device still knows A as its first account.
    service = Restart(w);
    // The restart drops unsaved device preferences, so finding "A" here means the sign-in itself
    // saved the key.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DEFAULT_ACCOUNT_KEY"), "A");
    const SignIn signIn = SignInAs(*service, "B");
    // Had the key been lost, B would have counted as the first account, with plain Success and the
    // Default folder.
    EXPECT_EQ(signIn.code, ResultCode::SuccessWithConflict);
    EXPECT_EQ(service->GetPersistentDataPath(), Folder("B"));
}

TEST(AccountSystemKill, ASwitchFromAToBLeavesAsFolderWithAsKeysOrBsWithBs) {
    CloudWorld w;
    testkit::KillCase killCase;
    // Shared between the steps: prepare sets it and operation uses it, while readBack spawns a
    // service of its own.
    CloudService* service = nullptr;
    killCase.prepare = [&] {
        RegisterCloudCoreTypes();
        engine::Application::SetDeviceUniqueIdentifier("dev");
        AddConfigResource();
        service = w.Spawn();
        // "first" takes the Default folder, so A gets a folder under its own name and the checks
        // below can tell A's folder from B's.
        SignInAs(*service, "first");
        SignInAs(*service, "A");
        auto meta = CloudMetadata::Create("");
        service->GetSystem<SyncFileOperationSystem>()->Save("SaveSlot1_1", *meta, {'a'});
        service->GetComponentData<CloudPreferences>()->SetString("ActiveSlot", "old");
        service->SavePreferences();
    };
    killCase.operation = [&] {
        // Set but not saved, so "A's latest" reaches the disk only if the switch itself writes A's
        // preferences before it moves on.
        service->GetComponentData<CloudPreferences>()->SetString("ActiveSlot", "A's latest");
        SignInAs(*service, "B");
    };
    killCase.readBack = [&] {
        RegisterCloudCoreTypes();
        AddConfigResource();
        CloudService* started = w.Spawn();
        const std::string current = engine::PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY");
        const bool aSaveKept =
            engine::File::FileExists(engine::Path::Combine(Folder("A"), "SaveSlot1_1.sav"));
        const auto aPreferences =
            engine::File::ReadAllText(engine::Path::Combine(Folder("A"), "Preferences/Preferences.dat"));
        // A's save and preferences existed before the operation began, so losing either one is
        // torn whichever account is current.
        if (!aSaveKept || !aPreferences) return testkit::SavedState::Torn;
        // The key and the folder must agree on A. The preferences may already hold "A's latest" or
        // still "old": both are whole states from before the switch.
        if (current == "A" && started->GetPersistentDataPath() == Folder("A"))
            return testkit::SavedState::Old;
        // B's keys only once A's latest preferences are on the disk.
        if (current == "B" && started->GetPersistentDataPath() == Folder("B") &&
            aPreferences->find("A's latest") != std::string::npos)
            return testkit::SavedState::New;
        // Reached, for example, when the key names B while the service starts in another folder,
        // or when A's latest preferences never got to the disk.
        return testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0);
}

}  // namespace
