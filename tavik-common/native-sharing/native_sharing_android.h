#pragma once
// NativeSharingAndroid: native sharing's Android back end, a thin door to the package's Android plugin
// (platform/android-plugins describes what it answers), with the storage-permission rule of gallery
// saves. Init binds the plugin only when the game runs on Android; elsewhere every call is ignored, no
// outcome ever arrives and SDK_INT is 0.

#include <string>

#include "platform/android/java_class.h"
#include "platform/android/java_object.h"
#include "platform/android/java_proxy.h"
#include "platform/android/permission.h"
#include "tavik-common/native-sharing/native_sharing_platform.h"

namespace TavikCommon {

class NativeSharingAndroid final : public NativeSharingPlatform {
  public:
    /// The plugin's listener: both outcomes raise NativeSharing::OnShareCallback, on the main thread.
    class PluginCallbacks final : public platform::android::ProxyHandler {
      public:
        platform::android::CallResult Invoke(std::string_view method,
                                             std::span<const platform::android::JavaValue> args) override;
        static void PostCallback(bool success, const std::string& extraInformation);
        static void SavedToPhotoGalleryCallback(bool success, const std::string& extraInformation);
    };

    /// Up to API level 32 a gallery save needs this permission; from 33 on it needs none.
    static constexpr int kLastLevelNeedingStoragePermission = 32;

    /// A failure of the bridge while binding is logged as one error line and binding stops there; the
    /// plugin stays held when it was made, and the OS version is then left unbound (SDK_INT reads 0).
    void Init() override;
    void Post(const std::string& imagePath, const std::string& message,
              const std::string& emailSubject) override;
    /// The gallery name is title + "_" + the local time as "yyyy-MM-dd_HH-mm-ss": two saves within one
    /// second get one name.
    void SaveImageToGallery(const std::string& imagePath, const std::string& title,
                            const std::string& description, const std::string& folder) override;
    /// The share sheet has no recipient: the file is shared with the message and subject only.
    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& message,
                   const std::string& attachmentPath) override;

    /// The OS API level, read anew on every query; 0 while the OS version is unbound.
    int SDK_INT() const;
    bool HasAuthorizedStoragePermission() const;
    /// On Android, asks the user for the storage permission; one of the handlers hears the answer later.
    /// Elsewhere nothing happens and no handler runs.
    void RequestWritePermissionForGallery(platform::android::PermissionCallbacks permissionCallbacks);

    const platform::android::JavaObject& androidPlugin() const { return _androidPlugin; }
    bool HasVersionInfo() const { return !_versionInfo.IsNull(); }

  private:
    platform::android::JavaObject _androidPlugin;
    platform::android::JavaClass _versionInfo;
    platform::android::JavaObject _listener;  // the proxy handed to the plugin, kept while the plugin lives
};

}  // namespace TavikCommon
