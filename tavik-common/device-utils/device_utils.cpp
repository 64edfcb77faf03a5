#include "tavik-common/device-utils/device_utils.h"

#include "engine/core/engine.h"
#include "tavik-common/device-utils/platform_android.h"

namespace TavikCommon {

DeviceUtils::~DeviceUtils() = default;

DeviceUtils& DeviceUtils::Instance() {
    if (_instance == nullptr) {
        static const bool hooked = [] {
            engine::Engine::AddResetHook([] { _instance.reset(); });
            return true;
        }();
        (void)hooked;
        _instance.reset(new DeviceUtils());
        _instance->Init();
    }
    return *_instance;
}

void DeviceUtils::Init() {
    _device = std::make_unique<PlatformAndroid>();
    _device->Init();
}

float DeviceUtils::GetVolume() {
    return _device != nullptr ? _device->GetVolume() : 1.0f;
}

bool DeviceUtils::IsHeadPhonePluggedIn() {
    return _device != nullptr && _device->IsHeadPhonePluggedIn();
}

std::uint64_t DeviceUtils::GetMemoryUsage() {
    return _device != nullptr ? _device->GetMemoryUsage() : 0;
}

void DeviceUtils::ShowToast(const std::string& message) {
    if (_device != nullptr) _device->ShowToast(message);
}

void DeviceUtils::ShowExitAppPrompt(const std::string& title, const std::string& message,
                                    const std::string& confirmText, const std::string& cancelText,
                                    const std::string& gameObjectName, const std::string& methodName) {
    if (_device != nullptr)
        _device->ShowExitAppPrompt(title, message, confirmText, cancelText, gameObjectName, methodName);
}

}  // namespace TavikCommon
