/*
 * Runs the host twice on the same scene, once as Android and once as desktop, and compares what
 * the device utilities answer and what the report lists. RunHostFor does one two-frame run in a
 * test world of its own; it hands back the readings taken during the run through its reference
 * parameters and the report as its return value. The test then checks both against the platform it
 * asked for.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "tavik-common/device-utils/device_utils.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

std::string RunHostFor(bool android, float& volume, bool& headPhones) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.android = android;
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.serviceData = (world.dataFolder() / "service").string();
    options.frames = 2;
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int frame, bool) {
        // Frames count from 0, so this is the second and last one. Without it the caller's values
        // would stay as they were passed in.
        if (frame != 1) return;
        volume = TavikCommon::DeviceUtils::Instance().GetVolume();
        headPhones = TavikCommon::DeviceUtils::Instance().IsHeadPhonePluggedIn();
    });
    EXPECT_EQ(run.exitCode, 0);
    std::string report;
    // The lines come without their ends, and the end is put back so that a search for "calls: 8\n"
    // cannot match 80 or more.
    for (const std::string& line : run.lines) report += line + "\n";
    return report;
}

TEST(HostAndroidPlugins, AnAndroidRunAnswersThroughTheDeviceUtilitiesPluginAndListsItsCalls) {
    float volume = 0;
    bool headPhones = false;
    const std::string report = RunHostFor(true, volume, headPhones);
    EXPECT_EQ(volume, 0.6f);
    EXPECT_TRUE(headPhones);
    // The stand-in boot's sharing service starts native sharing too, as after the game's boot.
    EXPECT_NE(report.find("android plugin calls: 8\n"), std::string::npos) << report;
    for (const char* call : {"NativeSharing.<init>()", "NativeSharing.init(", "NativeSharing.setListener(",
                             "DeviceUtils.<init>()", "DeviceUtils.setActivity(", "DeviceUtils.setListener(",
                             "DeviceUtils.getVolume()", "DeviceUtils.isHeadPhonePluggedIn()"})
        EXPECT_NE(report.find(call), std::string::npos) << call;

    // Both variables still hold the Android answers, 0.6 and true, so the desktop checks pass only
    // if this run's observer overwrote them.
    const std::string desktop = RunHostFor(false, volume, headPhones);
    EXPECT_EQ(volume, 1.0f);
    EXPECT_FALSE(headPhones);
    EXPECT_EQ(desktop.find("android plugin calls"), std::string::npos);
}

}  // namespace
