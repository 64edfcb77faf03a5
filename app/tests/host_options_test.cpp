// The host's command line: global preferences given with --pref; the device's screen size, safe area
// and cut-outs.

#include "app/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/screen.h"

// Each --pref adds one key and integer pair at the end of the list, so the order of the command
// line is kept. A minus sign is part of a valid value.
TEST(HostOptions, PrefsAreKeyedIntegersInOrder) {
    app::HostOptions options;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions(
        {"--pref", "Varrow_NavShowScreenZones=1", "--pref", "Varrow_ShowAspectRatios=-3"}, options, error))
        << error;
    // This check is fatal because the two reads below would run past the end of a shorter list.
    ASSERT_EQ(options.prefs.size(), 2u);
    EXPECT_EQ(options.prefs[0], (std::pair<std::string, int>{"Varrow_NavShowScreenZones", 1}));
    EXPECT_EQ(options.prefs[1], (std::pair<std::string, int>{"Varrow_ShowAspectRatios", -3}));

    // In turn: no equals sign, an empty key, a word for a value, no value, and a fraction. The
    // last one catches a parser that reads the leading 1 and ignores the rest.
    for (std::string_view bad : {"Varrow_NavShowScreenZones", "=1", "Key=on", "Key=", "Key=1.5"}) {
        app::HostOptions rejected;
        EXPECT_FALSE(app::ParseHostOptions({"--pref", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--pref needs KEY=VALUE with an integer value");
    }
}

// The areas come before the screen size on the command line, so they have to be judged against the
// 2400 x 1080 given last. The second cut-out ends at 2300 + 100 = 2400, exactly on the right edge,
// which still counts as inside.
TEST(HostOptions, ScreenSizeSafeAreaAndCutoutsReachTheEngineScreen) {
    app::HostOptions options;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions({"--safe-area", "100,0,2200,1080", "--cutout", "0,490,100,100",
                                       "--cutout", "2300,500,100,80", "--screen-size", "2400x1080"},
                                      options, error))
        << error;
    // The engine's screen is static state shared by the tests in this process. Resetting it first
    // means the values read below come from these options alone.
    engine::Screen::ResetForTests();
    app::ApplyScreenOptions(options);
    EXPECT_EQ(engine::Screen::width(), 2400);
    EXPECT_EQ(engine::Screen::height(), 1080);
    EXPECT_EQ(engine::Screen::safeArea(), engine::Rect(100, 0, 2200, 1080));
    ASSERT_EQ(engine::Screen::cutouts().size(), 2u);
    EXPECT_EQ(engine::Screen::cutouts()[0], engine::Rect(0, 490, 100, 100));
    EXPECT_EQ(engine::Screen::cutouts()[1], engine::Rect(2300, 500, 100, 80));

    // Without the options the screen keeps the engine's default phone and its whole-screen safe area.
    engine::Screen::ResetForTests();
    // A second, untouched options object is needed here, as the first one still carries the size,
    // safe area and cut-outs parsed above.
    app::HostOptions plain;
    ASSERT_TRUE(app::ParseHostOptions({}, plain, error)) << error;
    app::ApplyScreenOptions(plain);
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_EQ(engine::Screen::safeArea(),
              engine::Rect(0, 0, engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight));
    EXPECT_TRUE(engine::Screen::cutouts().empty());
    // Leaves the default screen behind for whichever test runs next in this process.
    engine::Screen::ResetForTests();
}

// Every case must be refused with its exact message. The rows cover a missing value, too few or
// too many numbers, zero and negative sizes, a negative origin, an empty list and a trailing
// comma. The last two rows are well formed but reach one pixel too far: 80 + 1841 = 1921 on a
// screen 1920 high, and 2300 + 101 = 2401 on one 2400 wide.
TEST(HostOptions, BadScreenValuesAreRefused) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--screen-size", "2400"}, "--screen-size needs WIDTHxHEIGHT in pixels, each 1 or more"},
        {{"--screen-size", "0x1080"}, "--screen-size needs WIDTHxHEIGHT in pixels, each 1 or more"},
        {{"--screen-size", "2400x-5"}, "--screen-size needs WIDTHxHEIGHT in pixels, each 1 or more"},
        {{"--screen-size"}, "--screen-size needs WIDTHxHEIGHT in pixels, each 1 or more"},
        {{"--safe-area", "0,0,100"}, "--safe-area needs X,Y,WIDTH,HEIGHT in pixels"},
        {{"--safe-area", "0,0,100,100,5"}, "--safe-area needs X,Y,WIDTH,HEIGHT in pixels"},
        {{"--safe-area", "-1,0,100,100"}, "--safe-area needs X,Y,WIDTH,HEIGHT in pixels"},
        {{"--cutout", "0,0,0,100"}, "--cutout needs X,Y,WIDTH,HEIGHT in pixels"},
        {{"--display-modes", "1280x720,"},
         "--display-modes needs WIDTHxHEIGHT[,WIDTHxHEIGHT...] in pixels, each 1 or more"},
        {{"--display-modes", "1280x720,0x900"},
         "--display-modes needs WIDTHxHEIGHT[,WIDTHxHEIGHT...] in pixels, each 1 or more"},
        {{"--display-modes", ""},
         "--display-modes needs WIDTHxHEIGHT[,WIDTHxHEIGHT...] in pixels, each 1 or more"},
        {{"--orientation", "sideways"}, "--orientation needs portrait or landscape"},
        {{"--orientation"}, "--orientation needs portrait or landscape"},
        // Outside the default 1080 x 1920 screen, and outside a given one whichever comes first.
        {{"--safe-area", "0,80,1080,1841"}, "--safe-area must lie inside the 1080x1920 screen"},
        {{"--cutout", "2300,0,101,100", "--screen-size", "2400x1080"},
         "--cutout must lie inside the 2400x1080 screen"},
    };
    for (const Case& c : cases) {
        app::HostOptions options;
        std::string error;
        // Reading the first argument for the failure message relies on each case above having at
        // least one.
        EXPECT_FALSE(app::ParseHostOptions(c.args, options, error)) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
    }
}

// A given list of modes is offered as it stands, in its own order. With no list the display offers
// a single mode, the size of the screen, whether that size was given or is the default.
TEST(HostOptions, TheDisplayOffersTheModesGivenElseTheScreensOwnSize) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::pair<int, int>> modes;
    };
    const Case cases[] = {
        {{"--display-modes", "1280x720,1600x900,1920x1080", "--screen-size", "1920x1080"},
         {{1280, 720}, {1600, 900}, {1920, 1080}}},
        {{"--screen-size", "2400x1080"}, {{2400, 1080}}},
        {{}, {{engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight}}},
    };
    for (const Case& c : cases) {
        // The last case has no arguments, so its first one must not be read.
        SCOPED_TRACE(c.args.empty() ? "no options" : c.args[0]);
        app::HostOptions options;
        std::string error;
        ASSERT_TRUE(app::ParseHostOptions(c.args, options, error)) << error;
        // Needed for each case, not just once: the last case expects the default size and would
        // otherwise find the 2400 x 1080 applied by the case before it.
        engine::Screen::ResetForTests();
        app::ApplyScreenOptions(options);
        // The modes are copied into plain pairs so that one comparison covers their number, order
        // and sizes.
        std::vector<std::pair<int, int>> modes;
        for (const engine::Resolution& mode : engine::Screen::resolutions())
            modes.emplace_back(mode.width, mode.height);
        EXPECT_EQ(modes, c.modes);
    }
    engine::Screen::ResetForTests();

    app::HostOptions landscape;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions({"--orientation", "landscape"}, landscape, error)) << error;
    EXPECT_TRUE(landscape.landscape);
    // The same options object is parsed a second time on purpose. It already says landscape, so
    // portrait has to clear the flag and cannot pass merely by leaving a default in place.
    ASSERT_TRUE(app::ParseHostOptions({"--orientation", "portrait"}, landscape, error)) << error;
    EXPECT_FALSE(landscape.landscape);
}

// The switch is accepted only together with the Android platform, on either side of it on the
// command line, which means the check has to wait until all arguments are read. Frame 0 is valid;
// a negative or missing frame is refused.
TEST(HostOptions, APlayerSwitchNeedsTheAndroidPlatformAndAFrame) {
    struct Case {
        std::vector<std::string_view> args;
        bool accepted;
        // Compared only for accepted cases; the -1 in the refused rows is a filler.
        int frame;
    };
    const std::vector<Case> cases = {
        {{"--switch-player", "400", "--platform", "android"}, true, 400},
        {{"--platform", "android", "--switch-player", "0"}, true, 0},
        {{"--switch-player", "400"}, false, -1},
        {{"--platform", "android", "--switch-player", "-2"}, false, -1},
        {{"--platform", "android", "--switch-player"}, false, -1},
    };
    for (const Case& c : cases) {
        app::HostOptions options;
        options.data = "unused";
        std::string error;
        EXPECT_EQ(app::ParseHostOptions(c.args, options, error), c.accepted) << c.args.size() << " " << error;
        if (c.accepted) {
            EXPECT_EQ(options.switchPlayerAt, c.frame);
        }
    }
}
