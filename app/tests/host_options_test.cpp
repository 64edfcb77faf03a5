// The host's command line: global preferences given with --pref.

#include "app/host_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

TEST(HostOptions, PrefsAreKeyedIntegersInOrder) {
    app::HostOptions options;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions(
        {"--pref", "Varrow_NavShowScreenZones=1", "--pref", "Varrow_ShowAspectRatios=-3"}, options, error))
        << error;
    ASSERT_EQ(options.prefs.size(), 2u);
    EXPECT_EQ(options.prefs[0], (std::pair<std::string, int>{"Varrow_NavShowScreenZones", 1}));
    EXPECT_EQ(options.prefs[1], (std::pair<std::string, int>{"Varrow_ShowAspectRatios", -3}));

    for (std::string_view bad : {"Varrow_NavShowScreenZones", "=1", "Key=on", "Key=", "Key=1.5"}) {
        app::HostOptions rejected;
        EXPECT_FALSE(app::ParseHostOptions({"--pref", bad}, rejected, error)) << bad;
        EXPECT_EQ(error, "--pref needs KEY=VALUE with an integer value");
    }
}

TEST(HostOptions, APlayerSwitchNeedsTheAndroidPlatformAndAFrame) {
    struct Case {
        std::vector<std::string_view> args;
        bool accepted;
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
