// A fetched blob's way to the disk killed at every file step: the raw copy in the cache folder, then the
// download's copy into local storage. A restart finds no local save (the old state) or the new one whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/i_save_slot.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using TavikCommon::Cloud::Sync::CloudMetadata;

using PlenvoFetchKillTest = PlenvoWorld;

TEST_F(PlenvoFetchKillTest, AFetchedSaveLandsWholeOrNotAtAll) {
    const std::string persistent = (world.dataFolder() / "persistent").string();
    const auto localSave = [&] {
        return engine::Path::Combine(engine::Path::Combine(persistent, "CloudSave/Default"),
                                     "SaveSlot1_1.sav");
    };
    testkit::KillCase killCase;
    killCase.prepare = [&] {
        cloud = nullptr;
        service.reset();
        Boot(persistent);
        // The cloud's copy: a save file written elsewhere, uploaded as it is.
        const std::string made = (world.dataFolder() / "made.sav").string();
        auto meta = CloudMetadata::Create("");
        ASSERT_TRUE(
            TavikCommon::Cloud::Sync::SyncFileWriter::WriteFile(made, *meta, BytesOf("new progress")));
        const auto bytes = engine::File::ReadAllBytes(made);
        service->GrantAccessNow();
        PutBlob("SaveSlot1_1", std::string(bytes->begin(), bytes->end()));
        SpawnLibrary();
        cloud->Authenticate(nullptr);
        world.Step(3);
        // The answer is held, then delivered: its event waits in the back end's queue for the next step.
        service->ScriptPlan("readBlob", Plan::Held());
        cloud->GetSaveSlots()->FetchFromCloud(cloud->GetSaveSlots()->SaveSlots()[0], 0, nullptr);
        world.Step(2);
        service->ReleaseAll();
        service->Flush();
        ASSERT_EQ(BackEnd().QueuedEvents(), 1u);
    };
    killCase.operation = [&] { BackEnd().Execute(); };
    killCase.readBack = [&] {
        cloud = nullptr;
        service.reset();
        if (!engine::File::FileExists(localSave())) return testkit::SavedState::Old;
        std::shared_ptr<CloudMetadata> meta;
        Bytes data;
        const bool read = TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(localSave(), meta, data);
        return read && data == BytesOf("new progress") ? testkit::SavedState::New : testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(world.dataFolder(), killCase), 1);
}

}  // namespace
}  // namespace plenvotest
