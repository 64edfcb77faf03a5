// The library's save road over the subscription back end: a slot save reaches the service's blob store
// and another device signed in as the same player gets it back at its first synchronisation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/threading/worker_pool.h"
#include "tavik-common/cloud-core/i_save_slot.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using PlenvoRoadTest = PlenvoWorld;

TEST_F(PlenvoRoadTest, ASlotSaveUploadsAndAnotherDeviceGetsItBackAtItsFirstSync) {
    std::vector<std::string> heard;
    auto record = [&heard](const std::string& name) {
        return [&heard, name](ResultCode code, const std::vector<std::string>& ids) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(code)) + " " +
                            (ids.empty() ? "" : ids.front()));
        };
    };
    SpawnLibrary();
    cloud->Authenticate(nullptr);
    world.Step(3);
    ASSERT_EQ(cloud->AccountId(), "p1");

    auto* slots = cloud->GetSaveSlots();
    const Bytes progress = BytesOf("level 3 complete");
    ASSERT_TRUE(slots->Save(slots->SaveSlots()[0], progress, 0, record("save"), false));
    world.Step(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"save 0 SaveSlot1_1"}));
    const auto stored = service->StoredBlobOf("p1", "SaveSlot1_1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(std::string(stored->bytes.begin(), stored->bytes.end()).find("level 3 complete"),
              std::string::npos);

    StartOtherDevice("device2");
    SpawnLibrary();
    cloud->Authenticate(nullptr);
    world.Step(3);
    slots = cloud->GetSaveSlots();
    EXPECT_TRUE(slots->SaveSlots()[0]->IsEmpty());
    heard.clear();
    slots->SyncSlots(record("sync"));
    world.Step(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"sync 0 SaveSlot1_1"}));
    EXPECT_EQ(slots->GetData(slots->SaveSlots()[0], 0), progress);
}

}  // namespace
}  // namespace plenvotest

namespace plenvotest {
namespace {

/// Off Android the store is the no-op one: every read answers with an empty blob.
class PlenvoDesktopRoadTest : public PlenvoWorld {
  protected:
    PlenvoDesktopRoadTest() : PlenvoWorld(false) {}
};

TEST_F(PlenvoDesktopRoadTest, FetchesOfTheEmptyStoreNeitherPlaceNorSpoilASaveFile) {
    std::vector<std::string> heard;
    auto record = [&heard](const std::string& name) {
        return [&heard, name](ResultCode code, const std::vector<std::string>&) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(code)));
        };
    };
    SpawnLibrary();
    bool signedIn = false;
    cloud->Authenticate([&signedIn](auto&&...) { signedIn = true; });
    for (int frame = 0; frame < 60 && !signedIn; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(1);
    }
    ASSERT_TRUE(signedIn);
    auto* slots = cloud->GetSaveSlots();
    auto* slot = slots->SaveSlots()[0];
    const std::string slotFile = engine::Path::Combine(cloud->GetPersistentDataPath(), "SaveSlot1_1.sav");

    slots->FetchFromCloud(slot, 0, record("fetch"));
    for (int frame = 0; frame < 60 && heard.size() < 1; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    EXPECT_FALSE(engine::File::Exists(slotFile));
    TavikCommon::Cloud::SaveSlots::ISaveSlotSystem::Metadata cloudMetadata;
    Bytes cloudData;
    EXPECT_FALSE(slots->GetSlotDataFromCache(slot, 0, cloudMetadata, cloudData));

    const Bytes progress = BytesOf("level 3 complete");
    ASSERT_TRUE(slots->Save(slot, progress, 0, record("save"), false));
    // The upload waits for the library's upload interval.
    for (int frame = 0; frame < 120 && heard.size() < 2; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    slots->FetchFromCloud(slot, 0, record("fetch"));
    for (int frame = 0; frame < 120 && heard.size() < 3; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    // 3: FailureItemNotInCloud, both times; the save's upload succeeds.
    EXPECT_EQ(heard, (std::vector<std::string>{"fetch 3", "save 0", "fetch 3"}));
    EXPECT_EQ(slots->GetData(slot, 0), progress);
    EXPECT_FALSE(engine::File::Exists(slotFile + ".corrupt"));
}

}  // namespace
}  // namespace plenvotest
