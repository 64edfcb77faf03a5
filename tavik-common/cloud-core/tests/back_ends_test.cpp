// The offline and the simulated back ends: the offline library completing everything locally, the
// simulated cloud's files, delays, failures and conflicts, its test accounts, a damaged cloud copy, a kill
// during a simulated upload, and a save that comes back from the simulated cloud in the next run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/editor_account_system.h"
#include "tavik-common/cloud-core/editor_base_cloud_system.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/offline_config.h"
#include "tavik-common/cloud-core/requests.h"
#include "tavik-common/cloud-core/save_slots_system.h"
#include "tavik-common/cloud-core/tests/sync_fixture.h"
#include "testkit/kill_test.h"

namespace {

using namespace cloudtest;
using TavikCommon::Cloud::DummyEditor::EditorAccountSystem;
using TavikCommon::Cloud::DummyEditor::EditorBaseCloudSystem;
using TavikCommon::Cloud::DummyEditor::EditorConfig;
using TavikCommon::Cloud::Offline::OfflineConfig;
using TavikCommon::Cloud::SaveSlots::ISaveSlot;
using TavikCommon::Cloud::SaveSlots::SaveSlotsSystem;
using Strings = std::vector<std::string>;

// 0.1 to 0.2 s at 60 frames a second.
constexpr int kBeforeAnyAnswer = 5;
// At 60 frames a second 0.1 s is 6 frames and 0.2 s is 12, so 5 steps end one frame before the
// earliest answer and 13 steps one frame after the latest.
constexpr int kAfterEveryAnswer = 13;

/// "Cloud Core Config" over the offline or the simulated back end.
CloudConfig* AddBackEndConfig(bool simulated, float fail = 0.0f, float conflict = 0.0f) {
    // Has to run before the service is spawned, as the callers do. The two probabilities reach
    // only the simulated platform config; with simulated false they are ignored.
    auto* config = engine::Object::Create<CloudConfig>();
    if (simulated) {
        auto* platform = engine::Object::Create<EditorConfig>();
        platform->failProbability = fail;
        platform->conflictProbability = conflict;
        config->platformConfig = platform;
    } else {
        config->platformConfig = engine::Object::Create<OfflineConfig>();
    }
    engine::Resources::Add(CloudConfig::kResourceName, config);
    return config;
}

// A world with one running service over the chosen back end. Callbacks and conflict reports all
// write into heard, so a test can compare their order as well as their content. The constructor
// adds the config first, then spawns, then listens.
struct BackEndWorld : CloudWorld {
    CloudService* service;
    std::vector<std::string> heard;

    explicit BackEndWorld(bool simulated = true, float fail = 0.0f, float conflict = 0.0f)
        : CloudWorld(false) {
        AddBackEndConfig(simulated, fail, conflict);
        service = Spawn();
        Listen();
    }
    // The handler belongs to the current service's sync cloud, so a test that replaces service has
    // to call this again.
    void Listen() {
        service->GetSyncCloud()->SetOnConflict(
            [this](const std::string& id) { heard.push_back("conflict " + id); });
    }

    SaveSlotsSystem& slots() const { return *service->GetSaveSlotsSystem(); }
    // Dereferences the cast without a check, so it is only for worlds built with the simulated
    // back end.
    EditorBaseCloudSystem& cloud() const {
        return *dynamic_cast<EditorBaseCloudSystem*>(service->GetBaseCloud());
    }
    TavikCommon::Cloud::Sync::SyncFileOperationSystem& files() const {
        return *service->GetSystem<TavikCommon::Cloud::Sync::SyncFileOperationSystem>();
    }
    // The index counts from 0 while the ids count from 1: Slot(0) is the slot of "SaveSlot1_1". An
    // index past the end throws, because of at().
    ISaveSlot* Slot(int i) const { return slots().SaveSlots().at(static_cast<std::size_t>(i)); }
    std::string LocalPath(const std::string& id) const { return files().GenerateLocalStoragePathFromId(id); }
    // Keeps the directory of the id's cache path but uses the bare id as the file name, which is
    // where a fetch leaves the raw copy.
    std::string RawCachePath(const std::string& id) const {
        return engine::Path::Combine(
            engine::Path::GetDirectoryName(files().GenerateCacheStoragePathFromId(id)), id);
    }

    // Builds a callback that logs one line with the code and the ids: Record("save") answered with
    // Success for one id gives "save Success [SaveSlot1_1]", and an empty list gives "[]". It
    // captures this, so the world must outlive every request made with it.
    SyncResponse Record(const std::string& name) {
        return [this, name](ResultCode code, const std::vector<std::string>& ids) {
            std::string line = name + " " + CodeName(code) + " [";
            for (std::size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + ids[i];
            heard.push_back(line + "]");
        };
    }
    // The form for direct calls to the base cloud: it logs the first file's id only, without
    // brackets, or "-" if the answer carries none.
    ResponseDelegate RecordResponse(const std::string& name) {
        return [this, name](ResultCode code, const CloudResponseData& data) {
            heard.push_back(name + " " + CodeName(code) + " " + data.FirstFileDataId().value_or("-"));
        };
    }
    std::string Payload(int i) {
        const auto bytes = slots().GetData(Slot(i), 0);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    // Passes true as the last argument, where the tests that expect an upload pass false, and no
    // callback, so it adds nothing to heard.
    void SaveLocal(int slot, const std::string& payload) {
        NextStamp();
        slots().Save(Slot(slot), Text(payload), 0, nullptr, true);
    }
};

// ---- Offline ----

TEST(OfflineBackEnd, EverythingCompletesLocallyAndAFetchWaitsInItsQueue) {
    BackEndWorld w(false);
    // The answer is checked with no step in between: offline, the synchronisation and the save
    // below complete inside the call.
    w.slots().SyncSlots(w.Record("slots"));
    EXPECT_EQ(w.heard, (Strings{"slots Success []"}));
    EXPECT_TRUE(w.slots().Save(w.Slot(0), Text("one"), 0, w.Record("save"), false));
    EXPECT_EQ(w.heard.back(), "save Success [SaveSlot1_1]");
    w.slots().FetchFromCloud(w.Slot(0), 0, w.Record("fetch"));
    // Two seconds of frames, far beyond any simulated delay. The fetch still adds no line, so
    // heard stays at the two earlier entries.
    w.world.Step(120);
    EXPECT_EQ(w.heard.size(), 2u);
    // The waiting fetch is not counted as an open request; it sits in its queue and the local
    // payload stays readable.
    EXPECT_TRUE(w.service->GetComponentData<TavikCommon::Cloud::Core::Requests>()->Count() == 0);
    EXPECT_EQ(w.Payload(0), "one");

    // A reset followed by a new initialisation must come up offline again, with sign-ins still
    // failing at once.
    w.service->ResetAndReinitialise();
    auto* sync = dynamic_cast<TavikCommon::Cloud::Sync::SyncCloudSystem*>(w.service->GetSyncCloud());
    EXPECT_TRUE(sync->IsOfflineOrBlocked());
    w.service->Authenticate([&](ResultCode code, const AuthenticationResponseData&) {
        w.heard.push_back(std::string("sign-in ") + CodeName(code));
    });
    EXPECT_EQ(w.heard.back(), "sign-in Failure");
}

// ---- Simulated, nothing failing ----

TEST(SimulatedBackEnd, ASaveUploadsAfterItsDelayAndSynchronisingBringsItBack) {
    BackEndWorld w;
    const std::string cloudFile =
        engine::Path::Combine(w.service->GetPersistentDataPath(), "SaveSlot1_1_cloudCopy");
    EXPECT_EQ(w.cloud().CloudCopyPath("SaveSlot1_1"), cloudFile);
    w.slots().Save(w.Slot(0), Text("one"), 0, w.Record("save"), false);
    // Five steps are too few for any answer, so neither the cloud file nor the callback may have
    // appeared yet.
    w.world.Step(kBeforeAnyAnswer);
    EXPECT_FALSE(engine::File::FileExists(cloudFile));
    EXPECT_TRUE(w.heard.empty());
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"save Success [SaveSlot1_1]"}));
    EXPECT_EQ(PayloadAt(cloudFile), "one");
    // The change tag is the cloud file's last write time as text, so the test builds the same text
    // from the file and compares it with the stored tag.
    const std::string token =
        engine::Clock::FormatTicks(*engine::File::GetLastWriteTimeUtc(cloudFile), "dd-MM-yyyy HH:mm:ss");
    EXPECT_EQ(w.service->GetComponentData<CloudPreferences>()->GetChangeTag("SaveSlot1_1"), token);
    EXPECT_EQ(w.service->GetSyncCloud()->GetIds(), (Strings{"SaveSlot1_1"}));  // the copy is not a save file

    // Lost on the device: the next synchronisation lists the id and fetches it, leaving the raw copy.
    w.files().RemoveId("SaveSlot1_1");
    w.slots().SyncSlots(w.Record("slots"));
    // A synchronisation needs the answer to its listing before it can fetch, so it waits for more
    // than one delay; 39 steps leave room for that.
    w.world.Step(3 * kAfterEveryAnswer);
    EXPECT_EQ(w.heard.back(), "slots Success [SaveSlot1_1]");
    EXPECT_EQ(w.Payload(0), "one");
    EXPECT_EQ(PayloadAt(w.RawCachePath("SaveSlot1_1")), "one");
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    EXPECT_TRUE(w.slots().GetSlotDataFromCache(w.Slot(0), 0, meta, data));

    // This id was never uploaded: the answer has a code of its own, apart from the general
    // Failure, and still names the id.
    w.cloud().Fetch(CloudFileData("SaveSlot2_1"), w.RecordResponse("fetch"));
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard.back(), "fetch FailureItemNotInCloud SaveSlot2_1");

    // The delete also has to reach the cloud: its file must be gone once the answer is in.
    w.slots().Delete(w.Slot(0), w.Record("delete"));
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard.back(), "delete Success [SaveSlot1_1]");
    EXPECT_FALSE(engine::File::FileExists(cloudFile));
}

TEST(SimulatedBackEnd, WithTheTimeScaleAtZeroNothingCompletes) {
    BackEndWorld w;
    engine::Time::SetTimeScale(0.0f);
    w.slots().Save(w.Slot(0), Text("one"), 0, w.Record("save"), false);
    // 600 frames would be ten seconds at normal scale, but the delay runs on scaled time and does
    // not advance. The request is held and not dropped: it still counts as pending and completes
    // once the scale is back at 1.
    w.world.Step(600);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_EQ(w.cloud().PendingCount(), 1u);
    engine::Time::SetTimeScale(1.0f);
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"save Success [SaveSlot1_1]"}));
}

TEST(SimulatedBackEnd, ARequestMadeFromACallbackForTheSameIdIsAnsweredToo) {
    BackEndWorld w;
    w.SaveLocal(0, "one");
    const CloudFileData commit("SaveSlot1_1", w.LocalPath("SaveSlot1_1"));
    // The second commit for the same id starts inside the first one's callback, so finishing the
    // first must not take the new request with it.
    w.cloud().Commit(commit, [&](ResultCode code, const CloudResponseData& data) {
        w.heard.push_back(std::string("first ") + CodeName(code));
        w.cloud().Commit(commit, w.RecordResponse("second"));
    });
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"first Success"}));
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"first Success", "second Success SaveSlot1_1"}));

    // A fetch keeps its id in flight until its callback returns: the inner fetch is told so at once.
    w.cloud().Fetch(CloudFileData("SaveSlot1_1"), [&](ResultCode code, const CloudResponseData&) {
        w.heard.push_back(std::string("outer ") + CodeName(code));
        w.cloud().Fetch(CloudFileData("SaveSlot1_1"), w.RecordResponse("inner"));
    });
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard.back(), "inner Failure SaveSlot1_1");
    // Nothing may be left behind by the nested requests, neither in the simulated cloud nor in the
    // shared request records.
    EXPECT_EQ(w.cloud().PendingCount(), 0u);
    EXPECT_TRUE(w.service->GetComponentData<TavikCommon::Cloud::Core::Requests>()->Count() == 0);
}

// ---- Simulated conflicts and failures ----

TEST(SimulatedBackEnd, WithConflictsCertainEveryFetchFailsAndReportsACopy) {
    BackEndWorld w(true, 0.0f, 1.0f);
    for (int slot = 0; slot < 3; ++slot) {
        w.SaveLocal(slot, "local " + std::to_string(slot));
        const std::string id = "SaveSlot" + std::to_string(slot + 1) + "_1";
        // Writes the cloud copies directly, so each id has differing local and cloud payloads
        // without any upload having run.
        WriteSaveFile(w.cloud().CloudCopyPath(id), "cloud " + std::to_string(slot));
    }
    w.slots().FetchFromCloud(w.Slot(0), 0, w.Record("fetch"));
    w.world.Step(kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"fetch Failure []", "conflict SaveSlot1_1"}));
    // With no data function set, the conflicting copy carries the local payload "local 0" and not
    // the "cloud 0" that lies in the cloud file.
    EXPECT_EQ(
        PayloadAt(engine::Path::Combine(w.service->GetPersistentDataPath(), "SaveSlot1_1_conflictCopy")),
        "local 0");
    EXPECT_TRUE(w.slots().SlotHasConflicts(w.Slot(0)));

    // A listing of three cloud files: three conflicts and one completion.
    w.heard.clear();
    // From here on the conflicting copies carry the function's bytes, which sets them apart from
    // both the local and the cloud payloads.
    w.cloud().SetDataFunction([] { return Text("generated"); });
    w.slots().SyncSlots(w.Record("slots"));
    w.world.Step(3 * kAfterEveryAnswer);
    // The completion comes once and before the conflict reports, which follow in id order; no id
    // is listed as fetched.
    EXPECT_EQ(w.heard, (Strings{"slots Failure []", "conflict SaveSlot1_1", "conflict SaveSlot2_1",
                                "conflict SaveSlot3_1"}));
    EXPECT_EQ(
        PayloadAt(engine::Path::Combine(w.service->GetPersistentDataPath(), "SaveSlot3_1_conflictCopy")),
        "generated");
    Bytes cloudData;
    std::shared_ptr<CloudMetadata> cloudMeta;
    // The conflicting data can be read through the slot's cache as well, as a player's choice
    // between the two versions would need.
    ASSERT_TRUE(w.slots().GetSlotDataFromCache(w.Slot(2), 0, cloudMeta, cloudData));
    EXPECT_EQ(std::string(cloudData.begin(), cloudData.end()), "generated");
}

TEST(SimulatedBackEnd, WithFailureCertainEveryRequestButAResolveFails) {
    BackEndWorld w(true, 1.0f, 0.0f);
    w.SaveLocal(0, "one");
    WriteSaveFile(w.cloud().CloudCopyPath("SaveSlot1_1"), "cloud");
    const CloudFileData file("SaveSlot1_1", w.LocalPath("SaveSlot1_1"));
    w.cloud().Commit(file, w.RecordResponse("commit"));
    // The commit and the listing are pending together, and the listing's answer is expected first
    // although it was asked for second. The requests after them are stepped one at a time, which
    // fixes their order in heard.
    w.cloud().FetchAllIds(w.RecordResponse("list"));
    w.world.Step(kAfterEveryAnswer);
    w.cloud().Fetch(CloudFileData("SaveSlot1_1"), w.RecordResponse("fetch"));
    w.world.Step(kAfterEveryAnswer);
    w.cloud().Delete(CloudFileData("SaveSlot1_1"), w.RecordResponse("delete"));
    w.world.Step(kAfterEveryAnswer);
    w.cloud().Resolve(file, w.RecordResponse("resolve"));
    w.world.Step(kAfterEveryAnswer);
    // A failed listing has no file to name, so its line carries the special key in the id's place.
    EXPECT_EQ(w.heard, (Strings{"list Failure SPECIAL_FETCH_ALL_KEY", "commit Failure SaveSlot1_1",
                                "fetch Failure SaveSlot1_1", "delete Failure SaveSlot1_1",
                                "resolve Success SaveSlot1_1"}));
    // The resolve really wrote: the cloud copy held "cloud" and now holds the local payload.
    EXPECT_EQ(PayloadAt(w.cloud().CloudCopyPath("SaveSlot1_1")), "one");
}

TEST(SimulatedBackEnd, ADamagedCloudCopyIsListedAndRefusedWithTheLocalFileUntouched) {
    BackEndWorld w;
    w.SaveLocal(0, "mine");
    w.service->GetComponentData<CloudPreferences>()->SetChangeTag("SaveSlot1_1", "older");
    // One input is a single byte and the other a longer text, so both a very short file and one
    // with wrong content are tried.
    for (const char* damaged : {"\x05", "not a save file at all"}) {
        SCOPED_TRACE(damaged);
        engine::File::WriteAllText(w.cloud().CloudCopyPath("SaveSlot1_1"), damaged);
        w.heard.clear();
        w.cloud().FetchAllIds(w.RecordResponse("list"));
        w.world.Step(kAfterEveryAnswer);
        // The listing goes by the files that are there and does not judge their content, so the
        // damaged copy is still listed with Success.
        EXPECT_EQ(w.heard, (Strings{"list Success SaveSlot1_1"}));
        // The fetch is expected to log an error with this text when it refuses the copy, so the
        // text is allowed before the fetch starts.
        w.world.log().AllowError("does not read");
        w.slots().FetchFromCloud(w.Slot(0), 0, w.Record("fetch"));
        w.world.Step(kAfterEveryAnswer);
        EXPECT_EQ(w.heard.back(), "fetch Failure []");
        EXPECT_EQ(PayloadAt(w.LocalPath("SaveSlot1_1")), "mine");
    }
}

// ---- Test accounts ----

TEST(EditorAccounts, SignInAsTheStoredAccountAndCycleBackToTheFirst) {
    BackEndWorld w;
    auto& account = *dynamic_cast<EditorAccountSystem*>(w.service->GetSystem<AccountSystem>());
    EXPECT_TRUE(account.IsAuthenticated());
    w.service->Authenticate(nullptr);
    EXPECT_EQ(w.service->AccountId(), "EditorAccount");

    // The stored number is an index from 0, so 3 selects the fourth name, "EditorAccount4".
    engine::PlayerPrefs::SetInt("EDITOR_TEST_ACCOUNT_KEY", 3);
    w.service->Authenticate(nullptr);
    EXPECT_EQ(w.service->AccountId(), "EditorAccount4");
    EXPECT_EQ(w.service->GetPersistentDataPath(), CloudFileUtils::GetAccountPersistentData("EditorAccount4"));
    Strings announced;
    AccountChanged listeners = w.service->OnAccountChanged();
    listeners.Add(
        [&](const std::string& from, const std::string& to) { announced.push_back(from + ">" + to); });
    w.service->SetOnAccountChanged(listeners);
    // Moves on to the next test account and signs in as it. Index 3 is the last one, so the step
    // wraps to 0 and the announcement runs from "EditorAccount4" to "EditorAccount".
    account.TriggerAccountChange();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EDITOR_TEST_ACCOUNT_KEY", -1), 0);
    EXPECT_EQ(w.service->AccountId(), "EditorAccount");
    EXPECT_EQ(announced, (Strings{"EditorAccount4>EditorAccount"}));
    // The device's first account keeps the default folder.
    EXPECT_EQ(w.service->GetPersistentDataPath(), CloudFileUtils::GetDefaultAccountPersistentData());

    // An index outside the list falls back to the first name instead of reading past the end.
    engine::PlayerPrefs::SetInt("EDITOR_TEST_ACCOUNT_KEY", 17);  // not an index of the list
    EXPECT_EQ(account.GetTestAccountName(), "EditorAccount");
}

// ---- Kill and restart ----

TEST(SimulatedBackEndKill, AnUploadOverAnOlderCloudCopyLeavesTheOldOrTheNewWhole) {
    CloudWorld w(false);
    CloudService* service = nullptr;
    // Builds the path without asking a service, so readBack can look at the file without starting
    // one. No account has signed in, hence the Default folder.
    const auto cloudFile = [] {
        return engine::Path::Combine(engine::Path::Combine(CloudWorld::Root(), "Default"),
                                     "SaveSlot1_1_cloudCopy");
    };
    testkit::KillCase killCase;
    killCase.prepare = [&] {
        RegisterCloudCoreTypes();
        AddBackEndConfig(true);
        service = w.world.Spawn<CloudService>("GlobalComponents");
        // A whole older copy is in place before the upload, so a kill at any moment must leave one
        // of two complete files.
        WriteSaveFile(cloudFile(), "old");
    };
    killCase.operation = [&] {
        service->GetSaveSlots()->Save(service->GetSaveSlots()->SaveSlots()[0], Text("new"), 0, nullptr,
                                      false);
        // The upload writes the cloud file only after its delay, so the frames are stepped inside
        // the operation; otherwise the write would fall outside the part that is tested.
        w.world.Step(kAfterEveryAnswer);
    };
    killCase.readBack = [&] {
        // Any payload other than the two complete ones counts as torn.
        const std::string payload = PayloadAt(cloudFile());
        return payload == "old"   ? testkit::SavedState::Old
               : payload == "new" ? testkit::SavedState::New
                                  : testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0);
}

TEST(SimulatedBackEnd, ASaveUploadedInOneRunComesBackInTheNextWithoutItsLocalFile) {
    BackEndWorld w;
    w.slots().Save(w.Slot(0), Text("progress"), 0, nullptr, false);
    w.world.Step(kAfterEveryAnswer);
    // Worked out before the restart, while the first service is still there to ask.
    const std::string local = w.LocalPath("SaveSlot1_1");
    ASSERT_TRUE(engine::File::FileExists(w.cloud().CloudCopyPath("SaveSlot1_1")));

    engine::PlayerPrefs::SimulateKill();
    testkit::RestartEngine(w.world.dataFolder());
    engine::Application::SetDeviceUniqueIdentifier("dev");
    // Deleted between the restart and the spawn, so the new service starts up without ever seeing
    // the local file and the cloud copy is the only source left.
    engine::File::Delete(local);
    AddBackEndConfig(true);
    w.service = w.Spawn();
    w.Listen();
    // Shows the slot really starts empty; otherwise the payload check below could pass without any
    // fetch.
    EXPECT_TRUE(w.Slot(0)->IsEmpty());
    w.slots().SyncSlots(w.Record("slots"));
    w.world.Step(3 * kAfterEveryAnswer);
    EXPECT_EQ(w.heard, (Strings{"slots Success [SaveSlot1_1]"}));
    EXPECT_EQ(w.Payload(0), "progress");
    // The slot that came back from the cloud is also the active one after the synchronisation.
    EXPECT_EQ(w.slots().ActiveSaveSlot(), w.Slot(0));
}

}  // namespace
