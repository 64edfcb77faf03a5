// The subscription edition's configuration asset as the content ships it, and what it makes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

TEST(PlenvoConfigAsset, TheContentsAssetLoadsWithItsTestProfilesAndMakesThisEditionsSystems) {
    testkit::TestWorld world;
    // Registration comes before the load, which needs the type and its fields to build the object
    // from the asset.
    TavikCommon::Cloud::PlenvoGames::RegisterPlenvoTypes();
    // The test needs VARROW_CONTENT to point at the content folder and fails at once without it.
    // The asset is looked up in its "resources" subfolder.
    const char* content = std::getenv("VARROW_CONTENT");
    ASSERT_NE(content, nullptr);
    engine::Resources::SetRoot((std::filesystem::path(content) / "resources").string());
    auto* config = engine::Resources::Load<PlenvoConfig>("Cloud/PlenvoCloudConfig");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->editorPlenvoProfiles.size(), 3u);
    EXPECT_EQ(config->editorPlenvoProfiles[2].playerID, "plenvoPlayerID_3");
    EXPECT_EQ(config->editorPlenvoProfiles[2].locale, "zh-Hant");
    EXPECT_FALSE(config->useObsoleteGamerProfileId);
    EXPECT_EQ(config->InspectorTitle(), "Plenvo Cloud Save");

    // The loaded asset is placed in a CloudConfig under the resource name the library looks up,
    // before the library is spawned. The name and the account system type then show which edition
    // was built.
    auto* cloudConfig = engine::Object::Create<CloudConfig>();
    cloudConfig->platformConfig = config;
    engine::Resources::Add(CloudConfig::kResourceName, cloudConfig);
    CloudService* cloud = world.Spawn<CloudService>("GlobalComponents");
    EXPECT_EQ(cloud->GetBaseCloud()->Name(), "Plenvo");
    EXPECT_NE(dynamic_cast<PlenvoAccountSystem*>(cloud->GetAccountSystem()), nullptr);
}

}  // namespace
}  // namespace plenvotest
