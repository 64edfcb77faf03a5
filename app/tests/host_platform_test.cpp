/*
 * Parses the platform option, once refused and once accepted, then runs the host for three frames
 * with the accepted options and searches the test world's log for the lines the SDK layer writes
 * as it starts. The world is created before the run because its folder holds the run's data and
 * its log is read afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "platform/plenvo/plenvo_names.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

TEST(HostPlatform, OnAndroidTheServiceSdkLayerStartsOverTheSimulatedService) {
    app::HostOptions options;
    std::string error;
    EXPECT_FALSE(app::ParseHostOptions({"--platform", "ios"}, options, error));
    EXPECT_EQ(error, "--platform needs android or desktop");
    // The refused parse and this one share an options object, which then goes on into the run.
    ASSERT_TRUE(app::ParseHostOptions({"--platform", "android"}, options, error)) << error;
    EXPECT_TRUE(options.android);

    testkit::TestWorld world;
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.serviceData = (world.dataFolder() / "service").string();
    options.frames = 3;
    EXPECT_EQ(hosttest::RunHostForReport(options).exitCode, 0);
    EXPECT_TRUE(world.log().Contains("PlenvoGamesSdk loading with Android APIs."));
    EXPECT_TRUE(world.log().Contains("SdkBridge init called"));
    EXPECT_TRUE(world.log().Contains(std::string("PlenvoGamesSdk initialized, version: ") +
                                     platform::plenvo::kSdkVersion));
}

}  // namespace
