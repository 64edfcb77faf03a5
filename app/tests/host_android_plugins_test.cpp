#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/host.h"
#include "app/host_options.h"
#include "tavik-common/device-utils/device_utils.h"
#include "testkit/test_world.h"

namespace {

std::string ContentFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return content != nullptr ? content : VARROW_SOURCE_CONTENT;
}

std::string RunHostFor(bool android, float& volume, bool& headPhones) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.scene = "scenes/Sample.json";
    options.android = android;
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.serviceData = (world.dataFolder() / "service").string();
    options.frames = 2;
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    const int code = app::RunHost(options, out, [&](int frame, bool) {
        if (frame != 1) return;
        volume = TavikCommon::DeviceUtils::Instance().GetVolume();
        headPhones = TavikCommon::DeviceUtils::Instance().IsHeadPhonePluggedIn();
    });
    EXPECT_EQ(code, 0);
    std::rewind(out);
    std::string report;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) report += buffer;
    std::fclose(out);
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

    const std::string desktop = RunHostFor(false, volume, headPhones);
    EXPECT_EQ(volume, 1.0f);
    EXPECT_FALSE(headPhones);
    EXPECT_EQ(desktop.find("android plugin calls"), std::string::npos);
}

}  // namespace
