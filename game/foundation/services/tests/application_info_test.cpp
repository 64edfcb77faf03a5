/*
 * Checks that ApplicationInfo reads its values from the version and build records among the
 * resources, and what it gives when they are absent. Both tests register the core types and point
 * the resources root at an empty folder of their own. They then differ only in whether records are
 * added before the reads.
 */
#include "game/foundation/services/application_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/resources.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/resources_root.h"
#include "testkit/test_world.h"

namespace {

// The folder lies in the test world's data folder and holds no records. The caller must keep the
// returned object for as long as the empty root is needed, hence nodiscard.
[[nodiscard]] testkit::ScopedResourcesRoot UseEmptyResources(const testkit::TestWorld& world) {
    const auto folder = world.dataFolder() / "resources";
    std::filesystem::create_directories(folder);
    return testkit::ScopedResourcesRoot(folder);
}

}  // namespace

TEST(ApplicationInfo, MissingRecordsGiveAnErrorLineAndEmptyValues) {
    testkit::TestWorld world;
    world.log().ExpectError("is missing");
    TavikCommon::RegisterCoreTypes();
    const auto resources = UseEmptyResources(world);

    EXPECT_EQ(ApplicationInfo::bundleVersion(), "");
    EXPECT_EQ(ApplicationInfo::buildTime(), "");
    EXPECT_TRUE(ApplicationInfo::levelNames().empty());
    const auto errors = world.log().Messages(engine::LogLevel::Error);
    // Each of the three reads logs its own line, including the two that may look in the same build
    // record.
    ASSERT_EQ(errors.size(), 3u);
    // The text is compared whole, so a change of wording in the message must be made here too.
    EXPECT_EQ(errors[0],
              "0 ApplicationInfo The data asset VersionInfo is missing; the build must place it among the "
              "resources. Reading bundleVersion as empty.");
}

TEST(ApplicationInfo, ReadsTheRecordsFields) {
    testkit::TestWorld world;
    TavikCommon::RegisterCoreTypes();
    const auto resources = UseEmptyResources(world);
    // The records are made in memory and added under their own name constants, so no asset file is
    // needed.
    auto* version = engine::Object::Create<TavikCommon::VersionInfo>();
    version->version = "1.3.0";
    engine::Resources::Add(TavikCommon::VersionInfo::VERSION_INFO_NAME, version);
    auto* build = engine::Object::Create<TavikCommon::BuildInfo>();
    build->buildTime = "2026-12-01 10:00";
    build->levelNames = {"Boot", "Forest_01"};
    engine::Resources::Add(TavikCommon::BuildInfo::BUILD_INFO_NAME, build);

    EXPECT_EQ(ApplicationInfo::bundleVersion(), "1.3.0");
    EXPECT_EQ(ApplicationInfo::buildTime(), "2026-12-01 10:00");
    EXPECT_EQ(ApplicationInfo::levelNames(), (std::vector<std::string>{"Boot", "Forest_01"}));
}
