#pragma once
// Classes of the Android OS that the bridge knows from the start: the build-version class with its API
// level (tests and the host script "SDK_INT" with SetStaticField), and the runtime-permission
// facility's class and callback interface (permission.h, simulated_permissions.h).

namespace platform::android {

inline constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
inline constexpr const char* kSdkIntField = "SDK_INT";
/// The API level of a current device, until a test or the host scripts another.
inline constexpr int kDefaultSdkInt = 34;

inline constexpr const char* kPermissionsClass = "com.varrow.engine.VarrowPermissions";
inline constexpr const char* kPermissionCallbacksInterface = "com.varrow.engine.PermissionCallbacks";

}  // namespace platform::android
