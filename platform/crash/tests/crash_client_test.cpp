/*
 * Checks that Initialize records clients and makes the database folder only when asked, and that a
 * client's attributes can be replaced on one thread while another reads them. The first test works
 * on real folders under the test world's data folder. The second runs a writer thread against a
 * polling main thread and checks the final state after the join.
 */
#include "platform/crash/crash_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "testkit/test_world.h"

namespace platform::crash {
namespace {

TEST(CrashClient, InitializeRecordsOneClientAndMakesItsDatabaseFolderWhenAsked) {
    testkit::TestWorld world;
    const std::filesystem::path folder = world.dataFolder() / "persistent" / "crash" / "db";
    // Positional order: endpoint, enabled, databaseFolder, createDatabase, breadcrumbs. The third
    // and fourth values are what make Initialize create the folder.
    CrashConfiguration configuration{"https://crash.example/json", true, folder.string(), true, true};
    auto client = CrashClient::Initialize(configuration,
                                          {{"plenvo.application.foreground", "True"},
                                           {"plenvo.player.id", "p1"},
                                           {"plenvo.application.foreground", "False"}},
                                          "CrashReporter");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_EQ(CrashClient::Made().size(), 1u);
    EXPECT_EQ(CrashClient::Made()[0], client);
    EXPECT_EQ(client->objectName(), "CrashReporter");
    EXPECT_TRUE(client->configuration().breadcrumbs);
    // A repeated key replaces the earlier value in its place.
    EXPECT_EQ(client->GetAttributes(),
              (Attributes{{"plenvo.application.foreground", "False"}, {"plenvo.player.id", "p1"}}));

    // The same configuration with a new folder and the flag off: the folder must stay absent, yet
    // the client is still recorded, giving two.
    configuration.databaseFolder = (world.dataFolder() / "not-made").string();
    configuration.createDatabase = false;
    CrashClient::Initialize(configuration, {}, "Other");
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / "not-made"));
    EXPECT_EQ(CrashClient::Made().size(), 2u);
}

TEST(CrashClient, AttributesAreReplacedFromAnotherThreadWhileTheMainThreadReadsThem) {
    testkit::TestWorld world;
    auto client = CrashClient::Initialize({}, {{"plenvo.native_sdk_version", "1"}}, "CrashReporter");
    std::atomic<bool> done{false};
    std::thread service([&] {
        for (int i = 0; i < 500; ++i) client->SetAttributes({{"plenvo.player.id", std::to_string(i)}});
        client->UseSymbolicationId("sym-1");
        // Set last, so the reading loop cannot end before all the replacements and the id are in
        // place.
        done = true;
    });
    int reads = 0;
    while (!done) {
        const Attributes attributes = client->GetAttributes();
        // The starting list and each replacement hold one pair, so another size would mean a read
        // saw a half-made change.
        ASSERT_EQ(attributes.size(), 1u);
        ++reads;
    }
    service.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(client->GetAttributes(), (Attributes{{"plenvo.player.id", "499"}}));
    // i runs from 0 to 499, so the last value is 499 and the count is 500; the attributes given to
    // Initialize are not counted.
    EXPECT_EQ(client->AttributeReplacements(), 500);
    EXPECT_EQ(client->SymbolicationId(), "sym-1");
}

}  // namespace
}  // namespace platform::crash
