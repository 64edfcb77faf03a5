/*
 * Checks how ApplicationInfo's texts and the build records are found among the resources, either
 * added in memory or read from files under a folder of the test's world. The two behave
 * differently on a miss: a missing text is remembered as "Not Found", while a missing record is
 * looked for again. The record tests register the core types first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "tavik-common/core/BuildPipeline/application_info.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/test_world.h"

using TavikCommon::ApplicationInfo;
using TavikCommon::BuildInfo;
using TavikCommon::VersionInfo;

namespace {

// Puts a text asset straight into the resources under the given name, so the lookup needs no file.
engine::TextAsset* AddText(std::string_view name, std::string text) {
    auto* asset = engine::Object::Create<engine::TextAsset>();
    asset->SetContent(std::move(text));
    engine::Resources::Add(name, asset);
    return asset;
}

/// An empty resources folder of the test's own.
std::filesystem::path UseResourcesIn(const testkit::TestWorld& world) {
    const auto folder = world.dataFolder() / "resources";
    std::filesystem::create_directories(folder);
    engine::Resources::SetRoot(folder.string());
    return folder;
}

// The parent folder is made first because an ofstream creates no directories. The temporary stream
// closes at the end of the statement, so the text is on disk before the lookup.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(ApplicationInfoText, MissingBundleVersionReadsNotFoundAndIsLookedUpOnce) {
    testkit::TestWorld world;
    UseResourcesIn(world);
    EXPECT_EQ(ApplicationInfo::bundleVersion(), "Not Found");

    // The asset now exists, yet the answer stays the same, which shows that the miss itself was
    // cached.
    AddText("bundle-version", "1.4.2");
    EXPECT_EQ(ApplicationInfo::bundleVersion(), "Not Found");
}

TEST(ApplicationInfoText, ReadsEachTextAssetOrNotFoundWhenEmpty) {
    testkit::TestWorld world;
    const auto resources = UseResourcesIn(world);
    // One text comes from a file and the other from memory; the empty one counts as not found.
    WriteFile(resources / "bundle-version.txt", "2.0.1");
    AddText("build-time", "");

    EXPECT_EQ(ApplicationInfo::bundleVersion(), "2.0.1");
    EXPECT_EQ(ApplicationInfo::buildTime(), "Not Found");
}

TEST(BuildRecords, MissingRecordIsRetriedOnEveryAccess) {
    testkit::TestWorld world;
    TavikCommon::RegisterCoreTypes();
    UseResourcesIn(world);
    EXPECT_EQ(BuildInfo::Current(), nullptr);
    EXPECT_EQ(BuildInfo::Current(), nullptr);

    // Added after two misses; the next access finds it only because neither miss was remembered.
    auto* record = engine::Object::Create<BuildInfo>();
    record->levelNames = {"Boot", "Forest_01"};
    engine::Resources::Add(BuildInfo::BUILD_INFO_NAME, record);
    EXPECT_EQ(BuildInfo::Current().Get(), record);
    // The misses are silent as well: nothing was logged.
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(BuildRecords, RecordLoadsFromItsDataAssetAndStaysCached) {
    testkit::TestWorld world;
    TavikCommon::RegisterCoreTypes();
    const auto resources = UseResourcesIn(world);
    WriteFile(resources / "VersionInfo.json",
              R"({"type": "TavikCommon.VersionInfo", "fields": {"version": "3.2", "buildNumber": "77"}})");

    const engine::Ref<VersionInfo> first = VersionInfo::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->version, "3.2");
    EXPECT_EQ(first->buildNumber, "77");
    // Comparing the references, not the fields, shows that the second access gives the same
    // object.
    EXPECT_EQ(VersionInfo::Current(), first);
}
