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
