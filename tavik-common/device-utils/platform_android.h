#pragma once
// PlatformAndroid: the device utilities' Android back end, a thin door to the package's Android plugin
// (platform/android-plugins describes what the plugin answers). Init binds the plugin only when the game
// runs on Android; until then, or when binding failed before the plugin was made, every operation gives
// the base answer. The memory figure is the base one on Android too: the plugin offers none.

#include <memory>
#include <string>

#include "platform/android/java_object.h"
#include "platform/android/java_proxy.h"
#include "tavik-common/device-utils/device_platform.h"

namespace TavikCommon {

class PlatformAndroid final : public DevicePlatform {
  public:
    /// The plugin's listener: it reports the chosen button of a dialog, and DeviceUtils raises OnReceived.
    class PluginCallbacks final : public platform::android::ProxyHandler {
      public:
        platform::android::CallResult Invoke(std::string_view method,
                                             std::span<const platform::android::JavaValue> args) override;
        static void ButtonSelected(int index);
    };

    /// A failure of the bridge while binding is logged as one error line and binding stops there;
    /// the plugin stays held when it was made.
    void Init() override;
    float GetVolume() override;
    bool IsHeadPhonePluggedIn() override;
    void ShowToast(const std::string& message) override;
    void ShowExitAppPrompt(const std::string& title, const std::string& message,
                           const std::string& confirmText, const std::string& cancelText,
                           const std::string& gameObjectName, const std::string& methodName) override;

    /// The plugin's object; empty off Android.
    const platform::android::JavaObject& androidPlugin() const { return _androidPlugin; }

  private:
    platform::android::JavaObject _androidPlugin;
    platform::android::JavaObject _listener;  // the proxy handed to the plugin, kept while the plugin lives
};

}  // namespace TavikCommon
