/*
 * Creates the single instance on the first call, thread-safely, and answers both queries with
 * constants.
 */
#include "tavik-common/device-utils/device_utils.h"

namespace TavikCommon {

DeviceUtils& DeviceUtils::Instance() {
    static DeviceUtils instance;
    return instance;
}

bool DeviceUtils::IsHeadPhonePluggedIn() const {
    return false;
}

float DeviceUtils::GetVolume() const {
    return 1.0f;
}

}  // namespace TavikCommon
