/*
 * Checks the process-wide Application settings: their defaults, which platforms count as mobile,
 * the record of quit requests and opened addresses, the names of enum values, and the folder
 * layout. The tests write static state through setters and read it back through getters, so the
 * fixture resets Application and PlayerPrefs after each test to keep them independent of order.
 * Only the folder test creates anything on disk, inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/io/temporary_folder.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    // PlayerPrefs is reset too because its store path follows from the data folder, which one of
    // the tests points at a temporary folder.
    void TearDown() override {
        Application::ResetForTests();
        PlayerPrefs::ResetForTests();
    }
    testkit::LogCapture log;
};

TEST_F(ApplicationTest, ResetRestoresTheDesktopDefaults) {
    // A field that the reset missed would keep its value from here, such as version code 42 where
    // 1 is expected. A new setting needs a line both here and among the checks below.
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetDevelopmentBuild(true);
    Application::SetQuitting(true);
    Application::SetDeviceUniqueIdentifier("abc");
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(60);
    Application::SetBundleVersionCode(42);
    Application::Quit(3);
    Application::OpenURL("https://example.invalid/");

    Application::ResetForTests();
    EXPECT_EQ(Application::GetPlatform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::IsDevelopmentBuild());
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(Application::GetDeviceUniqueIdentifier(), Application::kUnknownDeviceId);
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Application::GetInternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::GetTargetFrameRate(), Application::kDefaultTargetFrameRate);
    EXPECT_EQ(Application::GetBundleVersionCode(), 1);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(Application::GetOpenedURLs().empty());
}

TEST_F(ApplicationTest, OnlyPhonePlatformsAreMobile) {
    const std::pair<RuntimePlatform, bool> cases[] = {
        {RuntimePlatform::LinuxPlayer, false}, {RuntimePlatform::WindowsPlayer, false},
        {RuntimePlatform::OSXPlayer, false},   {RuntimePlatform::WebGLPlayer, false},
        {RuntimePlatform::Android, true},      {RuntimePlatform::IPhonePlayer, true},
    };
    for (const auto& [platform, mobile] : cases) {
        Application::SetPlatform(platform);
        EXPECT_EQ(Application::IsMobilePlatform(), mobile) << ToString(platform);
    }
}

TEST_F(ApplicationTest, QuitAndOpenedAddressesAreRecordedInOrder) {
    Application::OpenURL("https://a.invalid/");
    Application::OpenURL("https://b.invalid/");
    // Quit records the request and its exit code and then returns, so the test goes on running and
    // can read both.
    Application::Quit(2);
    EXPECT_EQ(Application::GetOpenedURLs(),
              (std::vector<std::string>{"https://a.invalid/", "https://b.invalid/"}));
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::GetQuitExitCode(), 2);
}

TEST_F(ApplicationTest, LanguageNamesRoundTrip) {
    // Walks the numeric values from 0 up to Unknown, so it needs them to be without gaps, and a
    // language added after Unknown would go unchecked.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(SystemLanguageFromName(ToString(language)), language) << i;
    }
    EXPECT_STREQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_STREQ(ToString(NetworkReachability::ReachableViaCarrierDataNetwork),
                 "ReachableViaCarrierDataNetwork");
    // An unknown name gives an empty optional and not SystemLanguage::Unknown, which has a name of
    // its own.
    EXPECT_FALSE(SystemLanguageFromName("Klingon").has_value());
    EXPECT_FALSE(SystemLanguageFromName("english").has_value()) << "names match exactly";
}

TEST_F(ApplicationTest, DataAndContentFoldersAreLaidOutForTheHost) {
    TemporaryFolder root("application-test");
    ASSERT_TRUE(Application::UseDataFolder(root.Path()));
    // UseDataFolder creates these folders itself; nothing else in the test does.
    EXPECT_TRUE(File::DirectoryExists(Application::GetPersistentDataPath()));
    EXPECT_TRUE(File::DirectoryExists(Application::GetTemporaryCachePath()));
    EXPECT_TRUE(Path::IsInside(root.Path(), PlayerPrefs::StorePath()));
    // The preferences live under the same root but beside the two folders, so emptying either of
    // them leaves the preferences in place.
    EXPECT_FALSE(Path::IsInside(Application::GetPersistentDataPath(), PlayerPrefs::StorePath()));
    EXPECT_FALSE(Path::IsInside(Application::GetTemporaryCachePath(), PlayerPrefs::StorePath()));

    // The test never creates this folder; it compares the resulting paths only.
    Application::UseContentFolder("/game/content");
    EXPECT_EQ(Application::GetDataPath(), "/game/content");
    EXPECT_TRUE(Path::IsInside(Application::GetDataPath(), Application::GetStreamingAssetsPath()));
}

}  // namespace
}  // namespace engine
