/*
 * Drives both simulated plugins through JavaObject calls, as a game would, then checks the result
 * through each plugin's control surface and, for saves, on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/android-plugins/device_utils_plugin.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android-plugins/plugin_names.h"
#include "platform/android/android_bridge.h"
#include "platform/android/java_object.h"
#include "testkit/test_world.h"

namespace platform::android_plugins {
namespace {

using android::AndroidBridge;
using android::JavaObject;
using android::JavaValue;

// Each case makes one save; no outcome is scripted, so the requests stay open with their default
// outcome readable.
TEST(NativeSharingPlugin, AGallerySaveStaysInsideTheGalleryAndAFailedCopyIsAFailedOutcome) {
    testkit::TestWorld world;
    NativeSharingPlugin plugin({world.dataFolder() / "gallery"});
    const std::string picture = (world.dataFolder() / "shot.png").string();
    std::ofstream(picture) << "png";
    JavaObject sharing = std::move(JavaObject::New(kNativeSharingClass).value);
    ASSERT_FALSE(sharing.IsNull());

    struct Case {
        const char* path;
        const char* name;
        const char* folder;
        bool saved;
    };
    // One good save, then a name with a slash, a parent folder, an empty name and a source file
    // that does not exist.
    const Case cases[] = {
        {"shot.png", "QN2_1", "QN2", true},  {"shot.png", "../escape", "", false},
        {"shot.png", "QN2_2", "..", false},  {"shot.png", "", "", false},
        {"missing.png", "QN2_3", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (world.dataFolder() / c.path).string();
        // The call succeeds even for the refused cases, because the refusal belongs to the
        // outcome.
        ASSERT_TRUE(sharing
                        .Call("saveImageToGallery", {JavaValue::Text(path), JavaValue::Text(c.name),
                                                     JavaValue(), JavaValue::Text(c.folder)})
                        .ok);
        // Requests are appended, so the last one belongs to this case.
        const NativeSharingPlugin::Request request = plugin.OpenRequests().back();
        EXPECT_EQ(request.defaultSuccess, c.saved) << request.defaultInformation;
    }
    EXPECT_TRUE(std::filesystem::exists(plugin.GalleryFolder() / "QN2" / "QN2_1.png"));
    // Where "../escape" would have landed, one level above the gallery.
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / "escape.png"));
    EXPECT_FALSE(sharing.Call("saveImageToGallery", {JavaValue::Text(picture)}).ok) << "four arguments";
}

TEST(DeviceUtilsPlugin, TheAlertTakesExactlySixTextsAndABool) {
    testkit::TestWorld world;
    DeviceUtilsPlugin plugin;
    JavaObject device = std::move(JavaObject::New(kDeviceUtilsClass).value);
    // Six texts without the closing bool are one argument short.
    std::vector<JavaValue> args(6, JavaValue::Text("x"));
    EXPECT_FALSE(device.Call("showAlert", args).ok);
    // Seven arguments now, but an Int does not pass for a Bool.
    args.push_back(JavaValue::Int(1));
    EXPECT_FALSE(device.Call("showAlert", args).ok);
    args.back() = JavaValue::Bool(true);
    EXPECT_TRUE(device.Call("showAlert", args).ok);
    // The two refused calls opened no dialog, so just the accepted one counts.
    EXPECT_EQ(plugin.OpenAlerts().size(), 1u);
    EXPECT_FALSE(JavaObject::New(kDeviceUtilsClass, {JavaValue::Int(1)})) << "no constructor arguments";
    EXPECT_FALSE(plugin.SelectButton(0)) << "no listener set";
}

}  // namespace
}  // namespace platform::android_plugins
