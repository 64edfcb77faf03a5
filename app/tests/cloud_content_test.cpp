// The shipped cloud configuration: "Cloud Core Config" selects the subscription edition's back end; off
// Android its SDK layer is the no-op one, so a save lands as a real slot file under the data folder, and
// fetches of the empty store neither place nor spoil one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/resources.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/threading/worker_pool.h"
#include "plenvo-sdk/android/initialization.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_system.h"
#include "tavik-common/plenvo/register_plenvo_types.h"
#include "testkit/startup.h"
#include "testkit/test_world.h"

namespace {

using namespace TavikCommon::Cloud;

std::string ResourcesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "resources");
}

TEST(CloudContent, TheShippedConfigurationSavesThroughTheSubscriptionBackEndIntoASlotFile) {
    testkit::TestWorld world;
    PlenvoGames::RegisterPlenvoTypes();
    engine::Resources::SetRoot(ResourcesFolder());
    Plenvo::Games::Initialization::RegisterStartupHooks();
    testkit::RunStartupHooks();
    auto* config = engine::Resources::Load<Core::CloudConfig>(Core::CloudConfig::kResourceName);
    ASSERT_NE(config, nullptr);
    EXPECT_NE(dynamic_cast<PlenvoGames::PlenvoConfig*>(config->platformConfig.Get()), nullptr);
    EXPECT_EQ(config->defaultSaveSlotsSize, 6);

    auto* service = world.Spawn<Core::CloudService>("GlobalComponents");
    ASSERT_NE(dynamic_cast<PlenvoGames::PlenvoSystem*>(service->GetBaseCloud()), nullptr);
    bool signedIn = false;
    service->Authenticate([&signedIn](auto&&...) { signedIn = true; });
    for (int frame = 0; frame < 60 && !signedIn; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(1);
    }
    ASSERT_TRUE(signedIn);
    SaveSlots::ISaveSlotSystem* slots = service->GetSaveSlots();
    ASSERT_NE(slots, nullptr);
    SaveSlots::ISaveSlot* slot = slots->SaveSlots()[0];
    std::vector<Core::ResultCode> heard;
    const auto record = [&heard](Core::ResultCode code, const std::vector<std::string>&) {
        heard.push_back(code);
    };
    // The empty store has no copy: nothing is placed, nothing is left to read as the cloud's.
    slots->FetchFromCloud(slot, 0, record);
    for (int frame = 0; frame < 60 && heard.size() < 1; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    const std::string text = "{\"progress\":1}";
    slots->Save(slot, std::vector<std::uint8_t>(text.begin(), text.end()), 0, record, false);
    for (int frame = 0; frame < 120 && heard.size() < 2; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    slots->FetchFromCloud(slot, 0, record);
    for (int frame = 0; frame < 60 && heard.size() < 3; ++frame) {
        engine::WorkerPool::Shared().WaitIdle();  // the no-op store answers on a worker
        world.Step(1);
    }
    EXPECT_EQ(heard, (std::vector<Core::ResultCode>{Core::ResultCode::FailureItemNotInCloud,
                                                    Core::ResultCode::Success,
                                                    Core::ResultCode::FailureItemNotInCloud}));

    const std::string slotFile = engine::Path::Combine(service->GetPersistentDataPath(), "SaveSlot1_1.sav");
    EXPECT_EQ(slotFile.rfind(engine::Application::GetPersistentDataPath(), 0), 0u);
    std::shared_ptr<Sync::CloudMetadata> meta;
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(Sync::SyncFileReader::ReadFile(slotFile, meta, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
    EXPECT_FALSE(engine::File::Exists(slotFile + ".corrupt"));
}

}  // namespace
