#pragma once
// DeviceUtils: the game's one door to a few device facts and native dialogs (volume, headphones, memory
// in use, toasts, the exit-confirmation dialog). One per process, made on the first Instance() with the
// Android back end, which binds the Android plugin only when the game runs on Android; elsewhere every
// answer is the base one (volume 1, no headphones, memory 0, nothing shown). Main thread only.
//
// The engine's reset (tests) drops the instance with the bridge's objects; the next Instance() binds anew.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/threading/copy_on_write_list.h"
#include "tavik-common/device-utils/device_platform.h"

namespace TavikCommon {

class DeviceUtils {
  public:
    /// Never fails: a plugin that cannot be bound is logged and leaves the base answers.
    static DeviceUtils& Instance();

    float GetVolume();
    bool IsHeadPhonePluggedIn();
    std::uint64_t GetMemoryUsage();
    void ShowToast(const std::string& message);
    /// A confirm calls methodName, without arguments, on the scene object named gameObjectName.
    void ShowExitAppPrompt(const std::string& title, const std::string& message,
                           const std::string& confirmText, const std::string& cancelText,
                           const std::string& gameObjectName, const std::string& methodName);

    /// Raised with the index of the button chosen in a plugin dialog, when the plugin reports one.
    engine::CopyOnWriteList<DevicePlatform::DelegateMessage> OnReceived;

    /// The back end; set once by the first Instance().
    DevicePlatform* device() const { return _device.get(); }

    ~DeviceUtils();
    DeviceUtils(const DeviceUtils&) = delete;
    DeviceUtils& operator=(const DeviceUtils&) = delete;

  private:
    DeviceUtils() = default;
    void Init();

    inline static std::unique_ptr<DeviceUtils> _instance;
    std::unique_ptr<DevicePlatform> _device;
};

}  // namespace TavikCommon
