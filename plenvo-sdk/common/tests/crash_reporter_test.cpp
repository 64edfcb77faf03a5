/*
 * Checks the base crash reporter: the configuration it gives by default, the client that Setup
 * builds from it, and how a configuration becomes attributes and a log line. TestWorld supplies
 * the data folder and the captured log, and CrashClient::Made lists the clients made, which tells
 * a repeated Setup from a first one. The submission endpoint is static and outlives a test, so the
 * first test puts the default back.
 */
#include "plenvo-sdk/common/crash_reporter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/application.h"
#include "plenvo-sdk/common/pv_log.h"
#include "testkit/test_world.h"

namespace Plenvo::Games::Performance::CrashReporting {
namespace {

using platform::crash::Attributes;
using platform::crash::CrashClient;

TEST(CrashReporter, TheBaseConfigurationAndVersionAndItsSetUpWhichStopsTheSecondTime) {
    testkit::TestWorld world;
    // Set before Setup, so that the database folder is created inside the test's own data folder.
    engine::Application::SetPersistentDataPath((world.dataFolder() / "persistent").string());
    CrashReporter reporter;
    const std::optional<CrashReporter::Config> config = reporter.GetCrashReporterConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ID, "projectId");
    EXPECT_EQ(config->playerID, "playerId");
    EXPECT_EQ(config->applicationID, "");
    EXPECT_FALSE(config->applicationIsInForeground);
    EXPECT_EQ(reporter.GetNativeSdkVersion(), "unknown");

    // The {0} is filled with the configuration's ID, so the client must show projectId in that
    // place.
    CrashReporter::SetSubmissionEndpoint("https://crash.example.invalid/{0}/submit");
    reporter.Setup();
    // Restored ahead of the next ASSERT, so a failure that leaves the test early does not carry
    // this endpoint into later tests.
    CrashReporter::SetSubmissionEndpoint(CrashReporter::kDefaultSubmissionEndpoint);
    ASSERT_NE(reporter.crashClient, nullptr);
    ASSERT_EQ(CrashClient::Made().size(), 1u);
    const platform::crash::CrashConfiguration& made = reporter.crashClient->configuration();
    EXPECT_EQ(made.submissionEndpoint, "https://crash.example.invalid/projectId/submit");
    EXPECT_TRUE(made.enabled);
    EXPECT_TRUE(made.breadcrumbs);
    const std::filesystem::path database = world.dataFolder() / "persistent" / CrashReporter::kDatabaseFolder;
    EXPECT_EQ(std::filesystem::path(made.databaseFolder), database);
    EXPECT_TRUE(std::filesystem::is_directory(database));  // made when missing
    EXPECT_EQ(reporter.crashClient->objectName(), CrashReporter::kClientObjectName);
    EXPECT_EQ(reporter.crashClient->GetAttributes().back(),
              (std::pair<std::string, std::string>("plenvo.native_sdk_version", "unknown")));

    // Cleared so that the list below holds the second Setup's lines alone: its opening line and
    // nothing after it.
    world.log().Clear();
    reporter.Setup();
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"CrashReporter setup"}));
    EXPECT_EQ(CrashClient::Made().size(), 1u);
}

TEST(CrashReporter, AttributesComeInTheirOrderAndTheLogLineShowsThePlayerAsADigest) {
    testkit::TestWorld world;
    EXPECT_TRUE(CrashReporter::ConfigToAttributesDictionary(std::nullopt).empty());
    CrashReporter::Config config;
    config.ID = "project";
    config.playerID = "p1";
    config.applicationID = "com.example.game";
    config.applicationVersion = "1.2";
    config.applicationBuildVersion = "42";
    config.deviceModel = "Phone";
    config.deviceOSVersion = "14";
    config.applicationIsInForeground = false;
    const Attributes attributes = CrashReporter::ConfigToAttributesDictionary(config);
    // The comparison is order-sensitive; config.ID ("project") has no entry among the attributes.
    EXPECT_EQ(attributes, (Attributes{{"plenvo.application.foreground", "False"},
                                      {"plenvo.application.version", "1.2"},
                                      {"plenvo.application.build_version", "42"},
                                      {"plenvo.application.id", "com.example.game"},
                                      {"plenvo.device.model", "Phone"},
                                      {"plenvo.device.os_version", "14"},
                                      {"plenvo.player.id", "p1"}}));
    config.applicationIsInForeground = true;
    EXPECT_EQ(CrashReporter::ConfigToAttributesDictionary(config).front().second, "True");

    // The log has not been cleared since the test began, so the exact match also shows that
    // building the attributes wrote no information line. Each pair closes with "],", the last one
    // included, and the player id appears as its digest while the device model stays readable.
    CrashReporter::LogAttributes({{"plenvo.device.model", "Phone"}, {"plenvo.player.id", "p1"}});
    EXPECT_EQ(
        world.log().Messages(engine::LogLevel::Info),
        (std::vector<std::string>{"CrashClient custom attributes: {[ \"plenvo.device.model\" : \"Phone\" ],[ "
                                  "\"plenvo.player.id\" : \"" +
                                  PvLog::IdDigest("p1") + "\" ], }"}));
}

}  // namespace
}  // namespace Plenvo::Games::Performance::CrashReporting
