// The service: how it builds the library, steps it, pauses, resets and signs in, and how the back end's
// requests are tracked by id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_connection_checker_icon.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/requests.h"
#include "tavik-common/cloud-core/save_slots_system.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_delete_system.h"
#include "tavik-common/cloud-core/sync_download_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/sync_resolve_system.h"
#include "tavik-common/cloud-core/sync_upload_system.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"

namespace {

using namespace cloudtest;
using namespace TavikCommon::Cloud;

// One spawn has to give a complete library: the data records, the systems wired to each other, the
// folders and the preference file.
TEST(CloudService, InitialisationBuildsEveryRecordAndSystemThenLoadsThePreferences) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    ASSERT_TRUE(service->Initialised());
    EXPECT_TRUE(service->HasComponentData<BaseCloudConfig>());
    EXPECT_TRUE(service->HasComponentData<CloudConfig>());
    EXPECT_TRUE(service->HasComponentData<PathData>());
    EXPECT_TRUE(service->HasComponentData<Requests>());
    EXPECT_TRUE(service->HasComponentData<Sync::LocalStorageData>());
    EXPECT_TRUE(service->HasComponentData<Sync::LocalCacheData>());
    EXPECT_TRUE(service->HasComponentData<Sync::SyncCloudState>());
    EXPECT_TRUE(service->HasComponentData<SaveSlots::SaveSlotsData>());
    EXPECT_TRUE(service->HasComponentData<CloudPreferences>());
    // Cloud requests start out unblocked.
    EXPECT_FALSE(service->GetComponentData<Sync::SyncCloudState>()->GetBlockedCloudRequests());

    // The build order is what lets each constructor find the system it needs.
    auto* sync = service->GetSystem<Sync::SyncCloudSystem>();
    ASSERT_NE(sync, nullptr);
    // The lookup by type and the pointer kept inside the sync system must be the same object. Two
    // instances would each track files on their own. The next check rules out both being null,
    // which would also compare equal.
    EXPECT_EQ(sync->FileStorageSystem(), service->GetSystem<Sync::SyncFileOperationSystem>());
    EXPECT_NE(sync->FileStorageSystem(), nullptr);
    // The four queues share a base type, so one loop covers them. Each must point to the one sync
    // system found above.
    for (Sync::SyncBaseQueue* queue : std::vector<Sync::SyncBaseQueue*>{
             service->GetSystem<Sync::SyncUploadSystem>(), service->GetSystem<Sync::SyncDownloadSystem>(),
             service->GetSystem<Sync::SyncDeleteSystem>(), service->GetSystem<Sync::SyncResolveSystem>()}) {
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->SyncCloud(), sync);
    }
    // The named accessors are shortcuts to the same objects that the lookup by type returns.
    EXPECT_EQ(service->GetSaveSlotsSystem(), service->GetSystem<SaveSlots::SaveSlotsSystem>());
    EXPECT_NE(service->GetSystem<CloudFileSystem>(), nullptr);
    EXPECT_EQ(service->GetBaseCloud()->Name(), "ScriptedBackEnd");
    EXPECT_EQ(service->GetAccountSystem(), service->GetSystem<AccountSystem>());
    EXPECT_EQ(service->GetSyncCloud(), static_cast<Sync::ISyncCloud*>(sync));

    // The back end and the account system initialise after the core systems, which made the folders.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"backend.Initialise", "account.Initialise"}));
    EXPECT_EQ(service->GetPersistentDataPath(), engine::Path::Combine(CloudWorld::Root(), "Default"));
    EXPECT_TRUE(engine::File::FileExists(service->GetPreferencesPath()));
    EXPECT_TRUE(service->gameObject()->scene()->isPersistent);
}

// A repeated call must not replace objects to which other code already holds pointers. Equal
// pointers show that nothing was rebuilt, and a journal still at two entries shows that neither
// the back end nor the account system was initialised again.
TEST(CloudService, ASecondInitialisationBuildsNothing) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    BaseCloudSystem* backEnd = service->GetSystem<BaseCloudSystem>();
    CloudPreferences* preferences = service->GetComponentData<CloudPreferences>();
    service->InitWithCloudConfig(AddConfigResource());
    EXPECT_EQ(service->GetSystem<BaseCloudSystem>(), backEnd);
    EXPECT_EQ(service->GetComponentData<CloudPreferences>(), preferences);
    EXPECT_EQ(Journal().size(), 2u);
}

// The false argument leaves the configuration out. Everything that may be called on such a service
// has to cope: frame steps, pause, resume, path lookup and sign-in.
TEST(CloudService, WithoutAConfigurationItStaysUninitialisedAndItsStepsDoNothing) {
    CloudWorld w(false);
    CloudService* service = w.Spawn();
    EXPECT_FALSE(service->Initialised());
    w.world.Step(2);
    service->OnApplicationPause(true);
    service->OnApplicationPause(false);
    // Neither the steps nor the pause created the root folder, so an uninitialised service leaves
    // the disk untouched.
    EXPECT_FALSE(engine::File::DirectoryExists(CloudWorld::Root()));
    // The path is still answered, as it follows from the account keys and needs no library.
    EXPECT_EQ(service->GetPersistentDataPath(), engine::Path::Combine(CloudWorld::Root(), "Default"));

    // Signing in answers once, with the reason.
    w.world.log().ExpectError("Cannot sign in");
    // The callback runs before Authenticate returns, since no frame is stepped before the count is
    // read. A caller waiting for an answer is therefore not left hanging.
    int calls = 0;
    service->Authenticate([&](ResultCode code, const AuthenticationResponseData& data) {
        ++calls;
        EXPECT_EQ(code, ResultCode::Failure);
        EXPECT_FALSE(data.errorMessage.empty());
    });
    EXPECT_EQ(calls, 1);
}

// The service is a single instance. A later one stays uninitialised and takes itself off its
// object, while the object remains because it may carry other components.
TEST(CloudService, ASecondServiceRemovesItselfAndLeavesItsObjectAndTheFirst) {
    CloudWorld w;
    CloudService* first = w.Spawn();
    engine::GameObject* other = w.world.Create("Other");
    CloudService* second = other->AddComponent<CloudService>();
    EXPECT_FALSE(second->Initialised());
    // The duplicate is still attached up to here; it is gone after this frame.
    w.world.Step();
    EXPECT_EQ(CloudService::Instance().Get(), first);
    EXPECT_EQ(other->GetComponent<CloudService>(), nullptr);
    // The reference converts to true while the object is alive, so this separates removing the
    // component from destroying its object.
    EXPECT_TRUE(engine::Ref<engine::GameObject>(other));
    EXPECT_EQ(Journal().size(), 2u);  // one library only
}

// One step of the world gives one execution of the back end. The count of exactly 3 also shows
// that spawning runs none.
TEST(CloudService, EachFrameStepsTheExecuteSystemsOnlyWhenInitialised) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    w.world.Step(3);
    EXPECT_EQ(CloudWorld::BackEnd(*service).executed, 3);
}

// Pausing is the point at which preferences reach the disk. Resuming rechecks the account, but not
// before somebody has asked the service to sign in.
TEST(CloudService, PausingSavesThePreferencesAndResumingRechecksOnlyAfterASignIn) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    ScriptedAccount& account = CloudWorld::Account(*service);
    // The account counts as signed in from the start, yet the first resume does no recheck. What
    // opens the recheck is a call to Authenticate on the service, not this flag.
    account.signedIn = true;
    // A change in memory for the pause to save; in the file it appears as "ChangeTag_id".
    service->GetComponentData<CloudPreferences>()->SetChangeTag("id", "t1");
    service->OnApplicationPause(true);
    EXPECT_NE(engine::File::ReadAllText(service->GetPreferencesPath())->find("ChangeTag_id"),
              std::string::npos);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    service->OnApplicationPause(false);
    EXPECT_EQ(account.rechecks, 0);

    // A null callback is accepted, for callers that don't need the answer.
    service->Authenticate(nullptr);
    service->OnApplicationPause(false);
    EXPECT_EQ(account.rechecks, 1);
    EXPECT_EQ(account.authenticateCalls, 2);  // the recheck signs in again
}

// A reset changes accounts without rebuilding: records and systems keep their addresses, so
// pointers held elsewhere stay valid, while their contents are cleared and loaded again for the
// new folder.
TEST(CloudService, ResetAndReinitialiseKeepsTheObjectsAndMovesToTheCurrentAccount) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    CloudPreferences* preferences = service->GetComponentData<CloudPreferences>();
    BaseCloudSystem* backEnd = service->GetSystem<BaseCloudSystem>();
    // Two things that belong to the old account's session, an unsaved preference and a request
    // still out. Neither may carry over.
    preferences->SetString("kept only in memory", "x");
    service->GetComponentData<Requests>()->Add(CloudFileData("busy"));

    // Changing the keys makes "B" the current account and "A" the first, so the reset has to
    // arrive at folder "B" and not at "Default".
    engine::PlayerPrefs::SetString("DEFAULT_ACCOUNT_KEY", "A");
    engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "B");
    const std::string bFolder = engine::Path::Combine(CloudWorld::Root(), "B", "Preferences");
    // B's preferences are already on disk before the reset, so finding SaveSlot2 afterwards proves
    // that the file was loaded from the new folder.
    engine::File::CreateDirectory(bFolder);
    engine::File::WriteAllText(engine::Path::Combine(bFolder, "Preferences.dat"),
                               R"({"_stringValues":{"_keys":["ActiveSlot"],"_values":["SaveSlot2"]}})");
    // Drops the entries from the first initialisation; otherwise "backend.Initialise" would be
    // found below even if the reset never called it.
    Journal().clear();
    service->ResetAndReinitialise();

    EXPECT_TRUE(service->Initialised());
    EXPECT_EQ(service->GetComponentData<CloudPreferences>(), preferences);
    EXPECT_EQ(service->GetSystem<BaseCloudSystem>(), backEnd);
    EXPECT_EQ(service->GetPersistentDataPath(), engine::Path::Combine(CloudWorld::Root(), "B"));
    EXPECT_EQ(preferences->GetString("ActiveSlot", ""), "SaveSlot2");
    EXPECT_FALSE(preferences->ContainsKey("kept only in memory"));
    EXPECT_FALSE(service->GetComponentData<Requests>()->HasRequest("busy"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "backend.Reset"), Journal().end());
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "backend.Initialise"), Journal().end());
}

// Code that runs after the service is gone asks IsValid or Instance, so both must let go of it.
// The frame step comes first so that a destruction put off to the end of the frame is finished.
TEST(CloudService, TheDestructionNoticeLeavesNothingRegistered) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    EXPECT_TRUE(CloudService::IsValid());
    engine::Object::Destroy(service);
    w.world.Step();
    EXPECT_FALSE(CloudService::IsValid());
    EXPECT_EQ(CloudService::Instance().Get(), nullptr);
}

// Listeners can be added while there is no account system yet. The service holds them and hands
// them over when the library is built, so early subscribers miss no change.
TEST(CloudService, AccountListenersSetBeforeTheLibraryMoveToTheAccountSystem) {
    CloudWorld w(false);
    CloudService* service = w.Spawn();
    std::vector<std::string> heard;
    AccountChanged listeners = service->OnAccountChanged();
    // The list is taken out, extended and set back on the service before the configuration
    // arrives.
    listeners.Add([&](const std::string& a, const std::string& b) { heard.push_back(a + ">" + b); });
    service->SetOnAccountChanged(listeners);
    service->InitWithCloudConfig(AddConfigResource());
    ASSERT_NE(service->GetAccountSystem(), nullptr);
    // Raises the event on the account system itself. One entry in the result shows that the
    // listener was handed over once, not doubled.
    service->GetAccountSystem()->OnAccountChanged()("A", "B");
    EXPECT_EQ(heard, (std::vector<std::string>{"A>B"}));
}

// With offline accounts the icon stays hidden, although nobody is signed in. Otherwise it shows
// unless the player is signed in and the network is reachable; failing either one is enough.
TEST(CloudConnectionCheckerIcon, ShowsWhileTheCloudCannotBeReached) {
    struct Case {
        const char* name;
        bool offlineAccounts;
        bool signedIn;
        bool reachable;
        bool shown;
    };
    for (const Case c : {Case{"offline account system", true, false, true, false},
                         Case{"not signed in", false, false, true, true},
                         Case{"signed in, no network", false, true, false, true},
                         Case{"signed in and online", false, true, true, false}}) {
        // The world starts without a configuration because the row brings its own, which has to be
        // in place before the service is spawned.
        CloudWorld w(false);
        AddConfigResource(c.offlineAccounts);
        CloudService* service = w.Spawn();
        if (!c.offlineAccounts) CloudWorld::Account(*service).signedIn = c.signedIn;
        engine::Application::SetInternetReachability(
            c.reachable ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                        : engine::NetworkReachability::NotReachable);
        auto* icon = w.world.Spawn<CloudConnectionCheckerIcon>("Icon");
        engine::GameObject* image = w.world.Create("Image");
        // The image starts in the opposite state to the expected one, so the step has to change
        // it. An icon that did nothing would fail in every row.
        image->SetActive(!c.shown);
        icon->_image = image;
        w.world.Step();
        EXPECT_EQ(image->activeSelf(), c.shown) << c.name;
    }
}

// ---- Requests tracked by id ----

struct Tracked : CloudWorld {
    // Members initialise in the order they are declared, after the CloudWorld base. The service
    // must therefore stay above backEnd, which dereferences it.
    CloudService* service = Spawn();
    ScriptedBackEnd& backEnd = BackEnd(*service);
    std::vector<ResultCode> answers;
    ResponseDelegate Record() {
        // The callback captures this, so the Tracked object has to outlive the requests that carry
        // it.
        return [this](ResultCode code, const CloudResponseData& data) {
            answers.push_back(code);
            // A marker for answers without file data, so a missing id can't be mistaken for an
            // earlier one.
            lastId = data.FirstFileDataId().value_or("<none>");
        };
    }
    std::string lastId;
};

// Requests are exclusive by id, whatever the operation. The second one is answered with Failure on
// the spot, carries the id it was asked for and doesn't reach the back end, whose request count
// stays at 1.
TEST(BaseCloudSystem, AFetchOfAnIdWhoseCommitIsOutFailsAtOnceUntilTheCommitCompletes) {
    Tracked t;
    t.backEnd.Commit(CloudFileData("S1", "local"), t.Record());
    t.backEnd.Fetch(CloudFileData("S1"), t.Record());
    EXPECT_EQ(t.answers, (std::vector<ResultCode>{ResultCode::Failure}));
    EXPECT_EQ(t.lastId, "S1");
    EXPECT_EQ(t.backEnd.requests.size(), 1u);
    t.backEnd.Fetch(CloudFileData("S2"), t.Record());  // another id goes out
    EXPECT_EQ(t.backEnd.requests.size(), 2u);

    // Completing with an error frees the id just as success does, so a network failure doesn't
    // lock a save. Completed requests stay in the scripted list, which is why the next fetch makes
    // it 3.
    t.backEnd.Complete(0, ResultCode::FailureNoNetwork);
    t.backEnd.Fetch(CloudFileData("S1"), t.Record());
    EXPECT_EQ(t.backEnd.requests.size(), 3u);
    EXPECT_EQ(t.backEnd.requests.back().operation, "Fetch");
}

// When the id is released decides whether a callback may start a new request for the same id. Each
// operation is completed with a callback that tries exactly that.
TEST(BaseCloudSystem, AFetchIsForgottenAfterItsCallbackTheOtherOperationsBefore) {
    for (const char* operation : {"Fetch", "Commit", "Delete", "Resolve"}) {
        Tracked t;
        std::vector<ResultCode> inner;
        // Runs inside the first request's answer and asks for the same id again. The inner
        // callback records only an answer that arrives; a fetch that goes out stays unanswered.
        const auto again = [&](ResultCode, const CloudResponseData&) {
            t.backEnd.Fetch(CloudFileData("S1"),
                            [&](ResultCode code, const CloudResponseData&) { inner.push_back(code); });
        };
        const CloudFileData data("S1");
        // Comparing with a std::string compares the text; two plain character pointers would
        // compare addresses.
        if (operation == std::string("Fetch")) t.backEnd.Fetch(data, again);
        if (operation == std::string("Commit")) t.backEnd.Commit(data, again);
        if (operation == std::string("Delete")) t.backEnd.Delete(data, again);
        if (operation == std::string("Resolve")) t.backEnd.Resolve(data, again);
        t.backEnd.Complete(0, ResultCode::Failure);
        const bool isFetch = operation == std::string("Fetch");
        // From inside a fetch's callback the id is still out; after the others it is free again.
        EXPECT_EQ(inner, isFetch ? std::vector<ResultCode>{ResultCode::Failure} : std::vector<ResultCode>{})
            << operation;
        // For a fetch the nested call is refused, so one request was sent. For the others it goes
        // out as a second.
        EXPECT_EQ(t.backEnd.requests.size(), isFetch ? 1u : 2u) << operation;
        // After a fetch the id is free, as it is released once the callback returns. After the
        // others it is taken, this time by the nested fetch, which is still waiting.
        EXPECT_EQ(t.service->GetComponentData<Requests>()->HasRequest("S1"), !isFetch) << operation;
    }
}

// There is no timeout here: an unanswered request holds its id, and the second and third delete
// fail at once, giving two answers.
TEST(BaseCloudSystem, ABackEndThatNeverAnswersBlocksItsIdAndAnAnswerTwiceIsHarmless) {
    Tracked t;
    t.backEnd.Delete(CloudFileData("S1"), t.Record());
    t.backEnd.Delete(CloudFileData("S1"), t.Record());
    t.backEnd.Delete(CloudFileData("S1"), t.Record());
    EXPECT_EQ(t.answers, (std::vector<ResultCode>{ResultCode::Failure, ResultCode::Failure}));
    t.backEnd.Complete(0, ResultCode::Success);
    // The callback runs for both completions, so the answers go from 2 to 4. Releasing an id that
    // was already released changes nothing.
    t.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(t.answers.size(), 4u);
    EXPECT_FALSE(t.service->GetComponentData<Requests>()->HasRequest("S1"));
}

// A listing has no file id, so it is tracked under a fixed key. That allows one listing at a time:
// the second fails while the first is out, and the key is free again after completion.
TEST(BaseCloudSystem, TheListingIsTrackedUnderItsOwnKeyAndConflictsPassTheDataOnly) {
    Tracked t;
    t.backEnd.FetchAllIds(t.Record());
    EXPECT_TRUE(t.service->GetComponentData<Requests>()->HasRequest("SPECIAL_FETCH_ALL_KEY"));
    t.backEnd.FetchAllIds(t.Record());
    EXPECT_EQ(t.answers, (std::vector<ResultCode>{ResultCode::Failure}));
    t.backEnd.Complete(0, ResultCode::Success);
    EXPECT_FALSE(t.service->GetComponentData<Requests>()->HasRequest("SPECIAL_FETCH_ALL_KEY"));
    EXPECT_EQ(t.answers.back(), ResultCode::Success);

    std::vector<std::string> conflicts;
    // The handler takes the response data without a result code, so the FailureNoNetwork given
    // below doesn't reach it. The id in the data is what tells it which save is in conflict.
    t.backEnd.conflictAction() = [&](const CloudResponseData& data) {
        conflicts.push_back(*data.FirstFileDataId());
    };
    t.backEnd.Conflict("S1", ResultCode::FailureNoNetwork);
    EXPECT_EQ(conflicts, (std::vector<std::string>{"S1"}));
}

}  // namespace
