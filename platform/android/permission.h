#pragma once
// Permission: the engine's runtime-permission facility on Android. A check asks the device whether a
// named permission is held; a request asks the user, and the device answers later, on the main thread,
// through one of the caller's three handlers, each given the permission's name. Off Android there are
// no runtime permissions: a check answers false without asking, and a request does nothing and runs no
// handler. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace platform::android {

struct PermissionCallbacks {
    using Handler = std::function<void(const std::string& permissionName)>;
    Handler PermissionGranted;
    Handler PermissionDenied;
    /// Denied, and the user asked never to be asked again.
    Handler PermissionDeniedAndDontAskAgain;
};

class Permission {
  public:
    static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

    /// False off Android and when the device cannot be asked (logged).
    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks);
};

}  // namespace platform::android
