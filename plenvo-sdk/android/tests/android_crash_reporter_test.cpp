/*
 * Exercises crash reporting from start-up through later configuration changes. The fixture gives
 * the simulated service a configuration and a symbolication id, start-up makes the reporter set up
 * one crash client from them, and the tests read that client through the list of made clients.
 * Changes then come from the service's threads and replace both the reporter's cached
 * configuration and the client's attributes. The remaining cases cover a configuration read that
 * fails and a platform other than Android, where no client is made.
 */
#include "plenvo-sdk/android/android_crash_reporter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/crash/crash_client.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::testing {
namespace {

using Performance::CrashReporting::AndroidCrashReporter;
using platform::crash::Attributes;
using platform::crash::CrashClient;
using platform::plenvo::CrashConfig;

// Just the player and the foreground flag vary between configurations. The fixed values reappear
// in the expected attributes, and the constant project id lets the concurrent test recognise a
// damaged read.
CrashConfig Config(std::string playerId, bool foreground) {
    CrashConfig config;
    config.projectId = "crash-project";
    config.playerId = std::move(playerId);
    config.applicationId = "com.example.game";
    config.applicationVersion = "1.2";
    config.applicationBuildVersion = "42";
    config.deviceModel = "Phone";
    config.deviceOSVersion = "14";
    config.applicationIsInForeground = foreground;
    return config;
}

// The base constructor has already made the service, and start-up has not run yet, so the values
// set here are in place when the reporter first asks for them.
class CrashTest : public AndroidLayerTest {
  protected:
    CrashTest() {
        service->SetCrashConfig(Config("p1", false));
        service->SetSymbolicationId("sym-77");
    }
    // Needs Start to have run first, since the reporter is taken from the platform object that
    // start-up provides.
    AndroidCrashReporter& Reporter() {
        auto* reporter = dynamic_cast<AndroidCrashReporter*>(Sdk().crashReporter());
        EXPECT_NE(reporter, nullptr);
        return *reporter;
    }
};

TEST_F(CrashTest, SetUpMakesOneClientWithTheServicesAttributesAndRegistersTheIdAndTheListener) {
    Start();
    ASSERT_EQ(CrashClient::Made().size(), 1u);
    const std::shared_ptr<CrashClient> client = CrashClient::Made()[0];
    EXPECT_EQ(client.get(), Reporter().crashClient.get());
    // The comparison covers order as well as content. The foreground flag arrives as a bool and is
    // stored as text, so false becomes "False".
    EXPECT_EQ(client->GetAttributes(),
              (Attributes{{"plenvo.application.foreground", "False"},
                          {"plenvo.application.version", "1.2"},
                          {"plenvo.application.build_version", "42"},
                          {"plenvo.application.id", "com.example.game"},
                          {"plenvo.device.model", "Phone"},
                          {"plenvo.device.os_version", "14"},
                          {"plenvo.player.id", "p1"},
                          {"plenvo.native_sdk_version", platform::plenvo::kSdkVersion}}));
    const platform::crash::CrashConfiguration& configuration = client->configuration();
    EXPECT_TRUE(configuration.enabled);
    EXPECT_TRUE(configuration.breadcrumbs);
    // The project id from the configuration has to end up in the submission address; the rest of
    // the address is left open.
    EXPECT_NE(configuration.submissionEndpoint.find("crash-project"), std::string::npos);
    const std::filesystem::path persistent = engine::Application::GetPersistentDataPath();
    EXPECT_EQ(std::filesystem::path(configuration.databaseFolder).parent_path(), persistent);
    EXPECT_TRUE(std::filesystem::is_directory(configuration.databaseFolder));
    EXPECT_EQ(client->SymbolicationId(), "sym-77");
    EXPECT_TRUE(service->HasConfigListener());

    const std::vector<std::string> logged = world.log().Messages(engine::LogLevel::Info);
    // Other start-up lines may come before the reporter's, so the comparison starts at its
    // constructor line and takes the eight lines from there.
    const auto from = std::find(logged.begin(), logged.end(), "Constructing AndroidCrashReporter");
    ASSERT_NE(from, logged.end());
    // The log shows a digest in place of the player id, both in the configuration line and in the
    // attribute list, while the client itself holds the plain "p1".
    EXPECT_EQ(
        std::vector<std::string>(from, from + 8),
        (std::vector<std::string>{
            "Constructing AndroidCrashReporter", "AndroidCrashReporter Setup", "CrashReporter setup",
            "AndroidCrashReporter GetCrashReporterConfig",
            "AndroidCrashReporter playerID=" + PvLog::IdDigest("p1") + ", applicationIsInForeground=False",
            "CrashClient custom attributes: {[ \"plenvo.application.foreground\" : \"False\" ],[ "
            "\"plenvo.application.version\" : \"1.2\" ],[ \"plenvo.application.build_version\" : \"42\" ],[ "
            "\"plenvo.application.id\" : \"com.example.game\" ],[ \"plenvo.device.model\" : \"Phone\" ],[ "
            "\"plenvo.device.os_version\" : \"14\" ],[ \"plenvo.player.id\" : \"" +
                PvLog::IdDigest("p1") + "\" ],[ \"plenvo.native_sdk_version\" : \"" +
                platform::plenvo::kSdkVersion + "\" ], }",
            "UseProguard with symbolicationId sym-77",
            std::string("PlenvoGamesSdk initialized, version: ") + platform::plenvo::kSdkVersion}));

    // A second set-up stops at the client: no second client, listener or service read.
    world.log().Clear();
    // Clearing the recorded bridge calls makes the empty list below speak for the second Setup
    // alone. The listener count is not restarted here, so its value of 1 is the registration from
    // start-up.
    AndroidBridge::Get().ClearCalls();
    Reporter().Setup();
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"AndroidCrashReporter Setup", "CrashReporter setup"}));
    EXPECT_EQ(CrashClient::Made().size(), 1u);
    EXPECT_TRUE(AndroidBridge::Get().Calls().empty());
    EXPECT_EQ(service->CallCount("registerCrashReporterConfigChangeListener"), 1);
}

TEST_F(CrashTest, AChangeFromTheServicesThreadReplacesTheCacheAndTheAttributesWithoutTheSdkVersion) {
    Start();
    const std::shared_ptr<CrashClient> client = CrashClient::Made().at(0);
    service->ChangeCrashConfig(Config("p2", true));
    service->Flush();
    EXPECT_EQ(client->AttributeReplacements(), 1);
    const Attributes attributes = client->GetAttributes();
    // Start-up gave eight attributes; a change carries the seven taken from the configuration and
    // replaces the whole set, so the SDK version is gone afterwards.
    EXPECT_EQ(attributes.size(), 7u);
    EXPECT_EQ(std::count_if(attributes.begin(), attributes.end(),
                            [](const auto& a) { return a.first == "plenvo.native_sdk_version"; }),
              0);
    EXPECT_EQ(attributes.front(),
              (std::pair<std::string, std::string>("plenvo.application.foreground", "True")));
    EXPECT_EQ(attributes.back(), (std::pair<std::string, std::string>("plenvo.player.id", "p2")));
    // With the earlier calls cleared, a getCrashReporterConfig call found below could only come
    // from the read on the next line.
    AndroidBridge::Get().ClearCalls();
    const auto cached = Reporter().GetCrashReporterConfig();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->playerID, "p2");
    EXPECT_TRUE(AndroidBridge::Get().CallsOf("getCrashReporterConfig").empty());  // from the cache
}

TEST_F(CrashTest, ABurstOfChangesAgainstMainThreadReadsIsClean) {
    Start();
    const std::shared_ptr<CrashClient> client = CrashClient::Made().at(0);
    constexpr int kChanges = 50;
    for (int i = 0; i < kChanges; ++i)
        service->ChangeCrashConfig(Config("p" + std::to_string(i), i % 2 == 0));
    // The changes come from the service's threads while another thread keeps reading.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done) {
            const auto config = Reporter().GetCrashReporterConfig();
            // Every configuration in this test has the same project id, so a missing or different
            // one means the read met a half-replaced value. The failure is recorded without
            // leaving the loop, which runs until done is set.
            if (!config || config->ID != "crash-project") ADD_FAILURE() << "a torn configuration";
            (void)client->GetAttributes();
            ++reads;
        }
    });
    while (reads == 0) std::this_thread::yield();
    // The wait above guarantees that the reader has finished at least one pass before the flush
    // begins. Setting done must come before the join, or the reader would never stop.
    service->Flush();
    done = true;
    reader.join();
    EXPECT_GT(reads, 0);
    // The loop's last index is 49, so the cache must end at "p49": changes are applied in the
    // order they were made. The count of 50 below shows that none were merged or dropped.
    EXPECT_EQ(Reporter().GetCrashReporterConfig()->playerID, "p" + std::to_string(kChanges - 1));
    EXPECT_EQ(client->AttributeReplacements(), kChanges);
}

TEST_F(CrashTest, AnUnreadableConfigurationLeavesTheAttributesEmptyApartFromTheSdkVersion) {
    world.log().ExpectError("getCrashReporterConfig failed");
    // The error has to be injected before Start, because set-up reads the configuration during
    // start-up. The client is still made, with the one attribute that does not come from the
    // configuration.
    AndroidBridge::Get().InjectError(platform::plenvo::kSdkEntryClass, "getCrashReporterConfig",
                                     "dead object");
    Start();
    ASSERT_EQ(CrashClient::Made().size(), 1u);
    EXPECT_EQ(CrashClient::Made()[0]->GetAttributes(),
              (Attributes{{"plenvo.native_sdk_version", platform::plenvo::kSdkVersion}}));
}

// Uses its own world instead of the Android fixture, whose constructor would switch the platform
// to Android. The platform is chosen before the hooks are registered and run, so start-up sees
// Linux.
TEST(CrashReporterOffAndroid, StartUpKeepsAPlainReporterAndMakesNoClient) {
    testkit::TestWorld world;
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    Initialization::RegisterStartupHooks();
    testkit::RunStartupHooks();
    auto* sdk = dynamic_cast<PlatformSdk*>(PlenvoGamesSdk::Instance());
    ASSERT_NE(sdk, nullptr);
    ASSERT_NE(sdk->crashReporter(), nullptr);
    EXPECT_EQ(dynamic_cast<AndroidCrashReporter*>(sdk->crashReporter()), nullptr);
    EXPECT_EQ(sdk->crashReporter()->crashClient, nullptr);
    EXPECT_TRUE(CrashClient::Made().empty());
}

}  // namespace
}  // namespace Plenvo::Games::testing
