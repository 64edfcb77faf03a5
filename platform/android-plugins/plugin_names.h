#pragma once
// The Android classes and listener interfaces of the shared package's two plugins.

namespace platform::android_plugins {

inline constexpr const char* kDeviceUtilsClass = "com.brasket.tavikcommon.deviceutils.DeviceUtils";
inline constexpr const char* kDeviceUtilsListener =
    "com.brasket.tavikcommon.deviceutils.DeviceUtils$CallbackListener";
inline constexpr const char* kNativeSharingClass = "com.brasket.tavikcommon.NativeSharing";
inline constexpr const char* kNativeSharingListener =
    "com.brasket.tavikcommon.NativeSharing$CallbackListener";

}  // namespace platform::android_plugins
