// The graphics settings: the offered resolutions for a table of displays, the entry nearest the screen,
// the setters and what they store, and the start-up that applies stored or default settings once.

#include "qn-common/Performance/performance_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/quality_settings.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "qn-common/Performance/common_player_prefs.h"
#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"
#include "testkit/test_world.h"

namespace {

using QNCommon::CommonPlayerPrefs;
using QNCommon::PerformanceSettings;
using Res = PerformanceSettings::Resolution;
using Sizes = std::vector<Res>;

// Read at each call of the class below, so a test can change the orientation without registering
// another configuration.
bool g_landscape = true;
class SwitchableOrientation : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return g_landscape; }
};

// Common starting point: a landscape screen of 1280x720, a display offering that size and
// 1920x1080, and preferences in the world's own folder. The world comes first because the path is
// built from its folder.
struct Settings {
    testkit::TestWorld world;
    std::string prefsPath = (world.dataFolder() / "prefs.json").string();

    explicit Settings(bool landscape = true) {
        engine::PlayerPrefs::Configure(prefsPath);
        TavikCommon::RegisterProjectPlatformConfiguration<SwitchableOrientation>(
            "Tests.SwitchableOrientation", "tests");
        // Set on every construction, since the variable is global and an earlier portrait case
        // would otherwise carry over.
        g_landscape = landscape;
        engine::Screen::SetResolutions({{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}});
        engine::Screen::SetSize(1280, 720);
    }
    // The rate is a fraction, so 60 Hz is written as 60 over 1.
    static engine::Resolution Mode(int w, int h, std::uint32_t hz = 60) { return {w, h, {hz, 1}}; }
};

// Makes a list readable in failure messages, for example "1280x720 1920x1080 "; an empty list
// gives an empty text.
std::string Describe(const Sizes& sizes) {
    std::string out;
    for (const Res& r : sizes) out += std::to_string(r.width) + "x" + std::to_string(r.height) + " ";
    return out;
}

TEST(PerformanceSettings, ValidResolutionsComeFromTheDisplayOrFromTheScreensOwnSize) {
    struct Case {
        const char* name;
        std::vector<engine::Resolution> modes;
        Res screen;
        Sizes expected;
    };
    // In the first row two rates of one size become a single entry and the display's order is
    // kept. In the second no mode is large enough, so sizes come from the screen in eighths: 3/8
    // of 1080x1920 is 405x720, 4/8 is 540x960, and so on up to the full size. In the third the
    // screen itself is small and its own size is the one entry left, so the list is not empty.
    const Case cases[] = {
        {"one size at two rates",
         {Settings::Mode(1920, 1080, 60), Settings::Mode(1920, 1080, 50), Settings::Mode(1280, 720)},
         {1920, 1080},
         {{1920, 1080}, {1280, 720}}},
        {"only small modes, a tall screen",
         {Settings::Mode(300, 200)},
         {1080, 1920},
         {{405, 720}, {540, 960}, {675, 1200}, {810, 1440}, {945, 1680}, {1080, 1920}}},
        {"only small modes, a small screen", {Settings::Mode(300, 200)}, {300, 200}, {{300, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        // Replaces the fixture's display and screen, so these calls have to follow its
        // construction.
        engine::Screen::SetResolutions(c.modes);
        engine::Screen::SetSize(c.screen.width, c.screen.height);
        const Sizes got = PerformanceSettings::GetValidResolutions(PerformanceSettings::MIN_RESOLUTION);
        EXPECT_EQ(got, c.expected) << Describe(got);
        // The instance must report the same list as the static function does for the minimum
        // resolution.
        EXPECT_EQ(PerformanceSettings::Instance().GetAvailableResolutions(), c.expected);
    }
}

TEST(PerformanceSettings, TheCurrentIndexIsTheNearestWidthThenTheNearestHeight) {
    struct Case {
        Res screen;
        Sizes list;
        int expected;
    };
    // Height matters only between equal widths: for a 1280x720 screen, 1280x800 and 1280x720 are
    // both 0 away in width, then 80 and 0 in height, so index 1 wins. Two identical entries give
    // the first, and an empty list gives -1, which a caller must not use as an index.
    const Case cases[] = {
        {{1366, 768}, {{1280, 720}, {1366, 768}, {1920, 1080}}, 1},
        {{1280, 720}, {{1280, 800}, {1280, 720}}, 1},
        {{1280, 720}, {{1280, 800}, {1280, 800}}, 0},
        {{1280, 720}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.list));
        Settings s;
        engine::Screen::SetSize(c.screen.width, c.screen.height);
        EXPECT_EQ(PerformanceSettings::GetCurrentResolutionIdx(c.list), c.expected);
    }
    using AA = PerformanceSettings::AALevel;
    // The array is changed locally and then asked for again; the second answer must still start
    // with the original level.
    auto levels = PerformanceSettings::Instance().GetAvailableAntiAliasingLevels();
    levels[0] = AA::_8;
    EXPECT_EQ(PerformanceSettings::Instance().GetAvailableAntiAliasingLevels(),
              (std::array<AA, 4>{AA::_0, AA::_2, AA::_4, AA::_8}))
        << "each call gives a new array";
}

// Runs the setters on a local object and reads the results back from the engine and the
// preferences, so both the applied and the stored value are covered.
TEST(PerformanceSettings, SettersApplyAndStoreOnlyWhatWasAppliedWithoutForcingASave) {
    Settings s;
    PerformanceSettings settings;
    settings.SetAndSaveResolution({1920, 1080});
    // The engine applies a size at once; were that to change, the store would silently stop keeping it.
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_X), 1920);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_Y), 1080);

    // Clears the values stored by the first call; otherwise the checks for missing keys below
    // could not show that the refused size stored nothing.
    engine::PlayerPrefs::DeleteAll();
    // 1600x900 is not among the offered modes, so the try reports false, and the saving setter
    // must then leave both screen and store alone.
    EXPECT_FALSE(settings.TrySetResolution(1600, 900));
    settings.SetAndSaveResolution({1600, 900});
    EXPECT_EQ(engine::Screen::width(), 1920) << "a size not offered changes nothing";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_X));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_Y));

    settings.SetAndSaveAntiAliasingLevel(4);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
    EXPECT_EQ(settings.currentAALevel(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::ANTI_ALIASING), 4);
    settings.SetAndSaveFrameRate(30);
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::FRAME_RATE), 30);
    // Discards whatever was not saved. The key was readable a moment ago, so its absence now shows
    // that the setter left the writing to disk to someone else.
    engine::PlayerPrefs::SimulateKill();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::ANTI_ALIASING)) << "nothing forced to disk";
}

// Each row uses a new settings object, calls Init twice and looks at the engine's state after both
// calls.
TEST(PerformanceSettings, InitAppliesStoredSettingsInLandscapeOnlyThenConstrainsTheScreenOnce) {
    struct Case {
        const char* name;
        bool landscape;
        bool stored;
        Res screen;
        int aa;
        int frameRate;
        Res after;
    };
    // The stored values 8, 30 and 1920x1080 differ from the defaults 2, 60 and 1280x720, so the
    // result shows which source was used. In the last row the 400x300 screen is 420 away from
    // height 720 and 780 away from 1080, so 1280x720 is chosen.
    const Case cases[] = {
        {"landscape, stored", true, true, {1280, 720}, 8, 30, {1920, 1080}},
        {"landscape, defaults", true, false, {1280, 720}, 2, 60, {1280, 720}},
        {"portrait ignores the store", false, true, {1280, 720}, 2, 60, {1280, 720}},
        {"a screen below 320 takes the offered size nearest its height",
         true,
         false,
         {400, 300},
         2,
         60,
         {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s(c.landscape);
        // The screen is set before Init because Init reads it when it decides whether the size has
        // to be constrained.
        engine::Screen::SetSize(c.screen.width, c.screen.height);
        if (c.stored) {
            engine::PlayerPrefs::SetInt(CommonPlayerPrefs::ANTI_ALIASING, 8);
            engine::PlayerPrefs::SetInt(CommonPlayerPrefs::RESOLUTION_X, 1920);
            engine::PlayerPrefs::SetInt(CommonPlayerPrefs::RESOLUTION_Y, 1080);
            engine::PlayerPrefs::SetInt(CommonPlayerPrefs::FRAME_RATE, 30);
        }
        // A local object is used and not the shared instance, because the initialised state would
        // otherwise last into the next row and turn its Init into a no-op.
        PerformanceSettings settings;
        settings.Init(2, 60);
        EXPECT_TRUE(settings.isInitialised());
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), c.aa);
        EXPECT_EQ(engine::Application::GetTargetFrameRate(), c.frameRate);
        EXPECT_EQ(engine::Screen::width(), c.after.width);
        EXPECT_EQ(engine::Screen::height(), c.after.height);

        // Other arguments are passed on purpose: with 4 and 24 a repeated initialisation would be
        // visible in at least the rows that use defaults.
        settings.Init(4, 24);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), c.aa) << "a second Init does nothing";
        EXPECT_EQ(engine::Application::GetTargetFrameRate(), c.frameRate);
    }
}

}  // namespace
