// The library's save road over the subscription back end: a slot save reaches the service's blob store
// and another device signed in as the same player gets it back at its first synchronisation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
