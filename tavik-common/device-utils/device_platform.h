#pragma once
// DevicePlatform: the base of the device utilities' back ends. Each operation's body here is the
// answer of a device that has none of these facilities (full volume, no headphones, no memory figure,
// no toast, no dialog); a back end overrides what its device offers.

#include <cstdint>
#include <functional>
#include <string>

namespace TavikCommon {

class DevicePlatform {
  public:
    /// The index of the button the player chose in a plugin dialog.
    using DelegateMessage = std::function<void(int number)>;

    DevicePlatform() = default;
    virtual ~DevicePlatform() = default;
    DevicePlatform(const DevicePlatform&) = delete;
    DevicePlatform& operator=(const DevicePlatform&) = delete;

    virtual void Init() {}
    /// Bytes in use.
    virtual std::uint64_t GetMemoryUsage() { return 0; }
    virtual float GetVolume() { return 1.0f; }
    virtual bool IsHeadPhonePluggedIn() { return false; }
    virtual void ShowToast(const std::string& message) {}
    virtual void ShowExitAppPrompt(const std::string& title, const std::string& message,
                                   const std::string& confirmText, const std::string& cancelText,
                                   const std::string& gameObjectName, const std::string& methodName) {}
};

}  // namespace TavikCommon
