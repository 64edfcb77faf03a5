#pragma once
// DeviceUtilsPlugin: the device-utilities plugin's Android side, simulated, with the control surface
// tests and the host script it through. While it lives, the bridge knows kDeviceUtilsClass (made with
// no arguments); every object of it answers, as the plugin does:
//   "setActivity"(activity), "setListener"(a kDeviceUtilsListener proxy): kept for later;
//   "getVolume" -> float and "isHeadPhonePluggedIn" -> bool: the scripted values, at once;
//   "showToast"(message): recorded, returns at once; nothing comes back;
//   "showAlert"(title, message, confirm, cancel, object name, method name, bool): the dialog stays open
//   until the test answers it. A confirm calls the named method, without arguments, on the named scene
//   object (engine::SendNamedMessage); a cancel does nothing; either may then report its button's index
//   through the listener's "ButtonSelected" when reporting is on.
// Answers reach the game on the main thread, through the engine's main-thread queue, never inside the
// game's own call. Every call is in the bridge's log (Calls() shows this class's part of it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/call_record.h"

namespace platform::android_plugins {

class DeviceUtilsPlugin {
  public:
    static constexpr int kConfirmButton = 0;
    static constexpr int kCancelButton = 1;

    struct Alert {
        std::uint64_t id = 0;
        std::string title;
        std::string message;
        std::string confirmText;
        std::string cancelText;
        std::string gameObjectName;
        std::string methodName;
        bool seventh = false;  ///< the call's last argument, as given
    };

    DeviceUtilsPlugin();
    /// The class leaves the bridge; open dialogs are dropped.
    ~DeviceUtilsPlugin();
    DeviceUtilsPlugin(const DeviceUtilsPlugin&) = delete;
    DeviceUtilsPlugin& operator=(const DeviceUtilsPlugin&) = delete;

    /// Default 1 (full volume) and false.
    void SetVolume(float volume);
    void SetHeadPhonePluggedIn(bool pluggedIn);
    /// Whether a confirm or cancel also reports its button's index through the listener (default off).
    void SetReportsButtonIndex(bool reports);

    std::vector<std::string> Toasts() const;
    std::vector<Alert> OpenAlerts() const;
    /// Answers the oldest open dialog; false when none is open.
    bool Confirm();
    bool Cancel();
    /// Reports an index through the listener as the plugin may; false when no listener is set.
    bool SelectButton(int index);

    bool HasActivity() const;
    bool HasListener() const;
    /// The bridge's log of this class's calls, in order.
    std::vector<android::CallRecord> Calls() const;

    struct Core;

  private:
    bool Answer(bool confirmed);

    std::shared_ptr<Core> _core;
};

}  // namespace platform::android_plugins
