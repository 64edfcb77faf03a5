// Save slots: the array from the configuration and the preferences, capacity changes, the active slot, the
// pass-through to the sync system, synchronisation of the slots and the slots across a library reset.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/save_slots_system.h"
#include "tavik-common/cloud-core/tests/sync_fixture.h"

namespace {

using namespace cloudtest;
using TavikCommon::Cloud::SaveSlots::ISaveSlot;
using TavikCommon::Cloud::SaveSlots::SaveSlotsData;
using TavikCommon::Cloud::SaveSlots::SaveSlotsSystem;
using Strings = std::vector<std::string>;

/// The library over the scripted back end, with its configuration changed before the service starts.
struct SlotWorld : CloudWorld {
    // Assigned once in the constructor from Spawn; the accessors below dereference it, and the
    // systems and data behind it, without a null check. The order in heard is the order in which
    // callbacks made by Record ran.
    CloudService* service;
    std::vector<std::string> heard;

    explicit SlotWorld(const std::function<void(CloudConfig&)>& setup = {}) {
        // The CloudWorld base has already registered the configuration resource, so Load finds it
        // here. The setup must run before Spawn, because the service starts with whatever the
        // configuration holds at that point.
        if (setup) setup(*engine::Resources::Load<CloudConfig>(CloudConfig::kResourceName));
        service = Spawn();
    }

    SaveSlotsSystem& slots() const { return *service->GetSaveSlotsSystem(); }
    ScriptedBackEnd& backEnd() const { return BackEnd(*service); }
    SaveSlotsData& data() const { return *service->GetComponentData<SaveSlotsData>(); }
    CloudPreferences& preferences() const { return *service->GetComponentData<CloudPreferences>(); }
    TavikCommon::Cloud::Sync::SyncFileOperationSystem& files() const {
        return *service->GetSystem<TavikCommon::Cloud::Sync::SyncFileOperationSystem>();
    }
    // The index counts from 0 while the ids count from 1, so Slot(0) holds SaveSlot1_1. An index
    // past the end throws from at(), and so does a negative one, since the cast turns it into a
    // huge value.
    ISaveSlot* Slot(int i) const { return slots().SaveSlots().at(static_cast<std::size_t>(i)); }
    std::string LocalPath(const std::string& id) const { return files().GenerateLocalStoragePathFromId(id); }

    SyncResponse Record(const std::string& name) {
        // Each call adds one line made of the name, the code and the ids in brackets, for example
        // "delete Success [SaveSlot1_1]"; no ids give "[]". The callback captures this, so it must
        // not run after the SlotWorld is gone.
        return [this, name](ResultCode code, const std::vector<std::string>& ids) {
            std::string line = name + " " + CodeName(code) + " [";
            for (std::size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + ids[i];
            heard.push_back(line + "]");
        };
    }
    /// A local save into slot i, a second after the last one unless sameTick.
    void SaveInto(int i, const std::string& payload, bool sameTick = false, int index = 0) {
        // The active slot falls back to the newest save, so tests that depend on the order need
        // distinct stamps. With sameTick the clock is left alone and two saves can tie. The final
        // true in Save keeps the save local: no Commit reaches the back end.
        if (!sameTick) NextStamp();
        EXPECT_TRUE(slots().Save(Slot(i), Text(payload), index, nullptr, true));
    }
    std::string Payload(int i, int index = 0) {
        const auto bytes = slots().GetData(Slot(i), index);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    Strings FirstIds() const {
        Strings ids;
        for (ISaveSlot* slot : slots().SaveSlots()) ids.push_back(slot->FirstId()->Id());
        return ids;
    }
};

// ---- The array ----

TEST(SaveSlots, AFreshDeviceHasSixEmptySlotsAndNoActiveSlotAfterSyncingWithAnEmptyCloud) {
    SlotWorld w;
    EXPECT_EQ(w.FirstIds(), (Strings{"SaveSlot1_1", "SaveSlot2_1", "SaveSlot3_1", "SaveSlot4_1",
                                     "SaveSlot5_1", "SaveSlot6_1"}));
    for (ISaveSlot* slot : w.slots().SaveSlots()) {
        EXPECT_TRUE(slot->IsEmpty());
        EXPECT_EQ(slot->Count(), 1);
    }
    EXPECT_EQ(w.service->GetSaveSlots(), &w.slots());

    w.slots().SyncSlots(w.Record("slots"));
    // The listing request reaches the back end during a step, not inside SyncSlots, so the step
    // has to come before Complete(0). The cloud holds no files here, so the listing is empty and
    // the callback gets no ids.
    w.world.Step();
    ASSERT_EQ(w.backEnd().Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY"}));
    w.backEnd().Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"slots Success []"}));
    EXPECT_EQ(w.slots().ActiveSaveSlot(), nullptr);
}

TEST(SaveSlots, WithTwoIdsPerSlotASlotWhoseFirstIdIsEmptyGivesNoDataForItsSecond) {
    SlotWorld w([](CloudConfig& config) { config.numberOfIdsPerSlot = 2; });
    ISaveSlot* first = w.Slot(0);
    ASSERT_EQ(first->Count(), 2);
    EXPECT_EQ(first->Ids()[1]->Id(), "SaveSlot1_2");
    EXPECT_EQ(w.slots().GetSaveSlotFromId("SaveSlot1_2"), first);
    // The second id of a slot leads back to the same slot as its first. SaveSlot3_2 belongs to the
    // third slot, which is index 2.
    EXPECT_EQ(w.slots().IndexOf(w.slots().GetSaveSlotFromId("SaveSlot3_2")), 2);
    EXPECT_EQ(w.slots().GetSaveSlotFromId("SaveSlot7_1"), nullptr);

    // The second id is saved while the first is still empty. Its file is on disk, yet the slot
    // counts as empty and gives no data for index 1. Once the first id has a save, the same file
    // becomes readable without being saved again.
    w.SaveInto(0, "second", false, 1);
    EXPECT_TRUE(engine::File::FileExists(w.LocalPath("SaveSlot1_2")));
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(w.Payload(0, 1), "<none>");
    w.SaveInto(0, "first");
    EXPECT_EQ(w.Payload(0, 1), "second");
    EXPECT_EQ(w.Payload(0, 2), "<none>");  // past the slot's ids
}

TEST(SaveSlots, AConfigurationWithoutIdsPerSlotOrSlotsIsReadAsOne) {
    SlotWorld w([](CloudConfig& config) {
        config.numberOfIdsPerSlot = 0;
        config.defaultSaveSlotsSize = 0;
    });
    EXPECT_EQ(w.FirstIds(), (Strings{"SaveSlot1_1"}));
    EXPECT_EQ(w.Slot(0)->Count(), 1);
    // Both settings are 0, but one error is logged in total. It is counted before AllowError is
    // called, while it still ranks as unexpected.
    EXPECT_EQ(w.world.log().UnexpectedErrors().size(), 1u);
    w.world.log().AllowError("fewer than 1 is read as 1");
}

TEST(SaveSlots, ACapacityChangeKeepsTheRemainingSlotsAndTheFilesOfTheRemovedOnes) {
    SlotWorld w;
    w.SaveInto(0, "zero");
    w.SaveInto(4, "four");
    // Raw pointers are taken before the change so that identity can be compared afterwards: slot 0
    // must stay the same object, and the pointer to slot 4 stands for a caller still holding a
    // slot that has left the array.
    ISaveSlot* kept = w.Slot(0);
    ISaveSlot* removed = w.Slot(4);

    // Going from six slots to three drops indexes 3 to 5. The library's data forgets SaveSlot5_1,
    // but its file stays on disk with the payload "four".
    w.slots().SetSlotsCapacity(3);
    EXPECT_EQ(w.FirstIds(), (Strings{"SaveSlot1_1", "SaveSlot2_1", "SaveSlot3_1"}));
    EXPECT_EQ(w.data().Count(), 3);
    EXPECT_FALSE(w.data().Contains("SaveSlot5_1"));
    EXPECT_EQ(w.Slot(0), kept);
    EXPECT_FALSE(kept->IsEmpty());
    EXPECT_EQ(w.preferences().GetInt("NUMBER_OF_SAVE_SLOTS", -1), 3);
    EXPECT_EQ(PayloadAt(w.LocalPath("SaveSlot5_1")), "four");
    // A removed slot is refused, not touched.
    w.world.log().ExpectError("not one of the 3 slots");
    // A refused save returns false and still runs its callback, with Failure and no ids, before
    // Save returns. A caller waiting on the callback is therefore not left hanging.
    EXPECT_FALSE(w.slots().Save(removed, Text("x"), 0, w.Record("save"), true));
    EXPECT_EQ(w.heard, (Strings{"save Failure []"}));
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "not one of the 3 slots"), 1);
    EXPECT_EQ(w.slots().IndexOf(removed), -1);
    w.world.log().ExpectError("SetActiveSaveSlot was given");
    w.slots().SetActiveSaveSlot(removed);
    EXPECT_EQ(w.slots().ActiveSaveSlot(), nullptr);

    // The capacity is raised to 1 before it is stored, so the preference holds 1 and not the 0
    // that was passed.
    w.slots().SetSlotsCapacity(0);
    EXPECT_EQ(w.preferences().GetInt("NUMBER_OF_SAVE_SLOTS", -1), 1);
    EXPECT_EQ(w.FirstIds(), (Strings{"SaveSlot1_1"}));

    // Growing again makes new, empty slots 2 and on; the count comes from the preference.
    w.preferences().SetInt("NUMBER_OF_SAVE_SLOTS", 4);
    // The count is read from the preference, so the array grows from one slot to four. Slot 0
    // keeps its object, while slot 1 starts empty although a slot with that id existed earlier.
    w.slots().PopulateSaveSlotsArray();
    EXPECT_EQ(w.slots().Count(), 4);
    EXPECT_EQ(w.Slot(0), kept);
    EXPECT_TRUE(w.Slot(1)->IsEmpty());
}

// ---- The active slot ----

TEST(SaveSlots, TheActiveSlotAfterALoad) {
    struct Case {
        const char* name;
        std::vector<int> saved;  // slots saved, in this order, a second apart
        bool sameTick;           // all in one tick
        // A null pointer leaves the preference unset, which differs from storing an id that
        // matches no slot.
        const char* activeSlot;  // "ActiveSlot", or none
        int expected;            // -1: none
    } cases[] = {
        {"the stored slot wins over a newer one", {0, 1}, false, "SaveSlot1_1", 0},
        {"the stored slot even when empty", {0}, false, "SaveSlot3_1", 2},
        {"unset: the newest", {0, 3, 2}, false, nullptr, 2},
        {"a stored slot that does not exist falls back", {1, 0}, false, "SaveSlot9_1", 0},
        {"one tick: the earlier slot", {3, 1}, true, nullptr, 1},
        {"every slot empty", {}, false, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so saves and preferences from one case cannot decide the
        // active slot of the next.
        SlotWorld w;
        // For {0, 3, 2} the stamps rise in that order, so slot 2 is the newest and is expected.
        // For {3, 1} in one tick the stamps tie, and the lower index 1 wins although slot 3 was
        // saved first.
        for (int slot : c.saved) w.SaveInto(slot, "p", c.sameTick);
        if (c.activeSlot) w.preferences().SetString("ActiveSlot", c.activeSlot);
        w.slots().LoadSlotsFromLocalStorage();
        EXPECT_EQ(w.slots().IndexOf(w.slots().ActiveSaveSlot()), c.expected);
        // Loading picks an active slot without writing the choice back. In the SaveSlot9_1 case
        // slot 0 becomes active, yet the preference still reads SaveSlot9_1.
        EXPECT_EQ(w.preferences().GetString("ActiveSlot", "<unset>"),
                  c.activeSlot ? c.activeSlot : "<unset>");
    }
}

TEST(SaveSlots, ClearingTheActiveSlotDeletesTheKeyOnDiskAndTheNextLoadFallsBack) {
    SlotWorld w;
    w.SaveInto(0, "old");
    w.SaveInto(1, "new");
    w.slots().SetActiveSaveSlot(w.Slot(0));
    // The preferences file is read afresh on each call, and a missing file reads as empty text.
    // The first check finds the id on disk, which shows that the file was being written before the
    // later check for the key's absence.
    auto text = [&] { return engine::File::ReadAllText(w.service->GetPreferencesPath()).value_or(""); };
    EXPECT_NE(text().find("SaveSlot1_1"), std::string::npos);
    w.slots().LoadSlotsFromLocalStorage();
    EXPECT_EQ(w.slots().ActiveSaveSlot(), w.Slot(0));

    w.slots().SetActiveSaveSlot(nullptr);
    EXPECT_EQ(w.slots().ActiveSaveSlot(), nullptr);
    EXPECT_EQ(text().find("ActiveSlot"), std::string::npos);
    w.slots().LoadSlotsFromLocalStorage();
    EXPECT_EQ(w.slots().ActiveSaveSlot(), w.Slot(1));
}

// ---- Pass-through ----

TEST(SaveSlots, ASaveShowsInTheSlotAtOnceAndReportsTheUploadThroughItsCallback) {
    SlotWorld w;
    ISaveSlot* slot = w.Slot(0);
    // With false as the last argument the save is also uploaded. The slot shows the data straight
    // away, but the callback waits until the back end has answered the Commit.
    EXPECT_TRUE(w.slots().Save(slot, Text("one"), 0, w.Record("save"), false));
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_TRUE(w.heard.empty());
    EXPECT_EQ(slot->FirstMetadata()->GetString("TimeStamp", "a"), StampAt(w.LocalPath("SaveSlot1_1")));
    EXPECT_EQ(slot->FirstId()->Path(), w.LocalPath("SaveSlot1_1"));
    EXPECT_EQ(w.slots().GetLocalFilePath(slot, 0), w.LocalPath("SaveSlot1_1"));
    w.world.Step();
    ASSERT_EQ(w.backEnd().Sent(), (Strings{"Commit SaveSlot1_1"}));
    w.backEnd().Complete(0, ResultCode::FailureNoNetwork);
    EXPECT_EQ(w.heard, (Strings{"save FailureNoNetwork []"}));  // the sync system's answer, unchanged

    // The second form keeps the slot's record and re-stamps it.
    const auto record = slot->FirstMetadata();
    // The next save reuses this record object and changes its stamp in place. The old stamp is
    // therefore copied into a string first; reading it from the record after the save would give
    // the new one.
    record->SetString("Chapter", "3");
    NextStamp();
    const std::string before = record->GetString("TimeStamp", "");
    EXPECT_TRUE(w.slots().Save(slot, Text("two"), 0, nullptr, true));
    EXPECT_EQ(slot->FirstMetadata(), record);
    EXPECT_NE(record->GetString("TimeStamp", ""), before);
    EXPECT_EQ(w.Payload(0), "two");
    std::shared_ptr<CloudMetadata> read;
    Bytes bytes;
    // The file is read back because the record in memory would show the chapter even if it had not
    // been written to disk.
    TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(w.LocalPath("SaveSlot1_1"), read, bytes);
    EXPECT_EQ(read->GetString("Chapter", ""), "3");
}

TEST(SaveSlots, ADeleteClearsEveryIdAndReportsEachOne) {
    SlotWorld w([](CloudConfig& config) { config.numberOfIdsPerSlot = 2; });
    w.SaveInto(0, "a");
    w.SaveInto(0, "b", false, 1);
    // The local files and the slot's ids are cleared before any step runs. The cloud deletes
    // follow as one request per id, and the callback runs once for each.
    w.slots().Delete(w.Slot(0), w.Record("delete"));
    EXPECT_TRUE(w.Slot(0)->IsEmpty());
    EXPECT_TRUE(w.Slot(0)->Ids()[1]->IsEmpty());
    EXPECT_FALSE(engine::File::FileExists(w.LocalPath("SaveSlot1_1")));
    EXPECT_FALSE(engine::File::FileExists(w.LocalPath("SaveSlot1_2")));
    w.world.Step();
    w.backEnd().Complete(0, ResultCode::Success);
    w.world.Step();
    ASSERT_EQ(w.backEnd().Sent(), (Strings{"Delete SaveSlot1_1", "Delete SaveSlot1_2"}));
    w.backEnd().Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"delete Success [SaveSlot1_1]", "delete Success [SaveSlot1_2]"}));

    w.SaveInto(1, "c", false, 1);
    w.slots().DeleteWithIndex(w.Slot(1), 1, nullptr);
    EXPECT_TRUE(w.Slot(1)->Ids()[1]->IsEmpty());
    EXPECT_FALSE(engine::File::FileExists(w.LocalPath("SaveSlot2_2")));
}

TEST(SaveSlots, FetchesCachedCopiesConflictsAndResolutionsGoThroughBySlotAndIndex) {
    SlotWorld w;
    ISaveSlot* slot = w.Slot(0);
    // The file is put straight into the cloud folder, so it has no entry in cloudTags and the
    // fetch is answered without a change tag.
    WriteSaveFile(w.backEnd().CloudPath("SaveSlot1_1"), "cloud");
    w.slots().FetchFromCloud(slot, 0, w.Record("fetch"));
    w.world.Step();
    ASSERT_EQ(w.backEnd().Sent(), (Strings{"Fetch SaveSlot1_1"}));
    w.backEnd().Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"fetch Success [SaveSlot1_1]"}));
    EXPECT_EQ(PayloadAt(w.LocalPath("SaveSlot1_1")), "cloud");

    // The raw copy a back end leaves under the bare id.
    std::shared_ptr<CloudMetadata> cloudMeta, localMeta;
    Bytes cloudData, localData;
    std::string raw;
    w.service->GetSystem<CloudFileSystem>()->WriteDataToTempCachePath(
        "SaveSlot1_1", *engine::File::ReadAllBytes(w.backEnd().CloudPath("SaveSlot1_1")), raw);
    ASSERT_TRUE(w.slots().GetSlotDataFromCache(slot, 0, cloudMeta, cloudData));
    EXPECT_EQ(std::string(cloudData.begin(), cloudData.end()), "cloud");

    // A conflict the cloud reports.
    w.SaveInto(0, "local");
    WriteSaveFile(w.backEnd().CloudPath("SaveSlot1_1"), "theirs");
    // Differing local and cloud contents are not a conflict by themselves; the slot has one once
    // the back end reports it.
    EXPECT_FALSE(w.slots().SlotHasConflicts(slot));
    w.backEnd().Conflict("SaveSlot1_1", ResultCode::Success);
    EXPECT_TRUE(w.slots().SlotHasConflicts(slot));
    EXPECT_TRUE(w.slots().IsAnyIdInSlotHasConflicts(slot));
    EXPECT_TRUE(w.slots().IdHasConflicts("SaveSlot1_1"));
    EXPECT_FALSE(w.slots().IsAnyIdInSlotHasConflicts(w.Slot(1)));
    ASSERT_TRUE(w.slots().GetConflict(slot, 0, localMeta, localData, cloudMeta, cloudData));
    EXPECT_EQ(std::string(localData.begin(), localData.end()), "local");
    EXPECT_EQ(std::string(cloudData.begin(), cloudData.end()), "theirs");
    // Emptied so that the overload taking an id has to fill it again, and the earlier "theirs"
    // cannot pass for its answer.
    cloudData.clear();
    ASSERT_TRUE(w.slots().GetConflict("SaveSlot1_1", cloudMeta, cloudData));
    EXPECT_EQ(std::string(cloudData.begin(), cloudData.end()), "theirs");

    w.slots().ResolveWithLocal(slot, 0, w.Record("resolve"));
    w.world.Step();
    EXPECT_EQ(w.backEnd().Sent().back(), "Resolve SaveSlot1_1");
    // Checked before the back end answers: the conflict is already gone once the resolve has been
    // sent. Completing the request then copies the local file over the cloud's.
    EXPECT_FALSE(w.slots().SlotHasConflicts(slot));
    w.backEnd().Complete(w.backEnd().requests.size() - 1, ResultCode::Success);
    EXPECT_EQ(w.heard.back(), "resolve Success [SaveSlot1_1]");
}

// ---- Synchronising the slots ----

TEST(SaveSlots, SyncSlotsReloadsTheSlotsBeforeItsCallbackRuns) {
    SlotWorld w;
    w.SaveInto(0, "damaged later");
    w.SaveInto(2, "removed behind the library");
    WriteSaveFile(w.backEnd().CloudPath("SaveSlot2_1"), "from the cloud");
    WriteSaveFile(w.backEnd().CloudPath("Elsewhere"), "not a slot's");
    engine::File::WriteAllText(w.LocalPath("SaveSlot1_1"), "not a save file");
    w.world.log().AllowError("SaveSlot1_1.sav does not read");
    // The id is taken out of the library's data and the file is deleted as well, so neither source
    // can bring slot 2 back on the reload.
    w.service->GetComponentData<TavikCommon::Cloud::Sync::LocalStorageData>()->RemoveId("SaveSlot3_1");
    engine::File::Delete(w.LocalPath("SaveSlot3_1"));

    // Starts at -2 because IndexOf gives -1 for no slot; a callback that did not run can thus be
    // told from one that found no active slot.
    int activeInCallback = -2;
    w.slots().SyncSlots([&](ResultCode code, const std::vector<std::string>& ids) {
        // Read inside the callback, since the slots must already be reloaded when it runs; a check
        // after Complete would also pass if the reload came later.
        activeInCallback = w.slots().IndexOf(w.slots().ActiveSaveSlot());
        w.Record("slots")(code, ids);
    });
    w.world.Step();
    // The listing names Elsewhere and SaveSlot2_1. Elsewhere belongs to no slot, so a single Fetch
    // follows.
    w.backEnd().Complete(0, ResultCode::Success);
    w.world.Step();
    ASSERT_EQ(w.backEnd().Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY", "Fetch SaveSlot2_1"}));
    w.backEnd().Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"slots Success [SaveSlot2_1]"}));
    EXPECT_EQ(activeInCallback, 1);
    EXPECT_EQ(w.Payload(1), "from the cloud");
    EXPECT_FALSE(w.Slot(0)->IsEmpty());  // a file that does not load keeps what the slot had
    EXPECT_EQ(w.Payload(0), "<none>");
    EXPECT_TRUE(w.Slot(2)->IsEmpty());  // no file at all: nothing to show
}

TEST(SaveSlots, SyncSlotsOfflineOrBlockedCompletesAtOnce) {
    SlotWorld w;
    w.SaveInto(3, "local");
    w.service->BlockCloudRequests(true);
    // Blocked requests make the callback run inside this call, with Success and no ids. The slots
    // are still loaded from local storage, which makes slot 3 active, and the three steps below
    // show that no request was left waiting.
    w.slots().SyncSlots(w.Record("slots"));
    EXPECT_EQ(w.heard, (Strings{"slots Success []"}));
    EXPECT_EQ(w.slots().ActiveSaveSlot(), w.Slot(3));
    w.world.Step(3);
    EXPECT_TRUE(w.backEnd().Sent().empty());
}

TEST(SaveSlots, AfterAResetTheStoredActiveSlotFindsNothingAndTheNewestIsChosen) {
    SlotWorld w;
    w.SaveInto(0, "stored active");
    w.SaveInto(1, "newest");
    w.slots().SetActiveSaveSlot(w.Slot(0));
    ISaveSlot* first = w.Slot(0);
    // The reset empties the library's data but keeps the slot objects, their contents and the
    // preference. The stored SaveSlot1_1 then matches nothing in the data, so the next load falls
    // back to the newest save, slot 1.
    w.service->ResetAndReinitialise();
    EXPECT_EQ(w.data().Count(), 0);
    EXPECT_EQ(w.slots().Count(), 6);
    EXPECT_EQ(w.Slot(0), first);
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_EQ(w.preferences().GetString("ActiveSlot", ""), "SaveSlot1_1");
    w.slots().LoadSlotsFromLocalStorage();
    EXPECT_EQ(w.slots().ActiveSaveSlot(), w.Slot(1));
}

}  // namespace
