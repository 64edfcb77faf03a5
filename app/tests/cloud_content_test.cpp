// The shipped cloud configuration: "Cloud Core Config" loads with the simulated cloud, which fails and
// conflicts never, and a save made through it lands as real files under the data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/resources.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "testkit/test_world.h"

namespace {

using namespace TavikCommon::Cloud;

std::string ResourcesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "resources");
}

TEST(CloudContent, TheShippedConfigurationSavesIntoTheSimulatedCloudUnderTheDataFolder) {
    testkit::TestWorld world;
    Core::RegisterCloudCoreTypes();
    engine::Resources::SetRoot(ResourcesFolder());
    auto* config = engine::Resources::Load<Core::CloudConfig>(Core::CloudConfig::kResourceName);
    ASSERT_NE(config, nullptr);
    auto* simulated = dynamic_cast<DummyEditor::EditorConfig*>(config->platformConfig.Get());
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(simulated->failProbability, 0.0f);
    EXPECT_EQ(simulated->conflictProbability, 0.0f);
    EXPECT_EQ(config->defaultSaveSlotsSize, 6);

    auto* service = world.Spawn<Core::CloudService>("GlobalComponents");
    SaveSlots::ISaveSlotSystem* slots = service->GetSaveSlots();
    ASSERT_NE(slots, nullptr);
    const std::string text = "{\"progress\":1}";
    Core::ResultCode uploaded = Core::ResultCode::Failure;
    slots->Save(
        slots->SaveSlots()[0], std::vector<std::uint8_t>(text.begin(), text.end()), 0,
        [&](Core::ResultCode code, const std::vector<std::string>&) { uploaded = code; }, false);
    world.Step(13);  // the simulated cloud answers after 0.1 to 0.2 s
    EXPECT_EQ(uploaded, Core::ResultCode::Success);

    const std::string cloudCopy =
        engine::Path::Combine(service->GetPersistentDataPath(), "SaveSlot1_1_cloudCopy");
    EXPECT_EQ(cloudCopy.rfind(engine::Application::GetPersistentDataPath(), 0), 0u);
    std::shared_ptr<Sync::CloudMetadata> meta;
    std::vector<std::uint8_t> data;
    ASSERT_TRUE(Sync::SyncFileReader::ReadFile(cloudCopy, meta, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

}  // namespace
