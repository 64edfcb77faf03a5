/*
 * Each call checks the platform and the class binding afresh, so nothing is cached between calls,
 * and a Java call that fails shows only as an engine error.
 */
#include "game/editions/pirsk/messages/pirsk_util.h"

#include "engine/core/log.h"
#include "engine/io/application.h"
#include "platform/android/android_bridge.h"

namespace Pirsk {

bool PirskUtil::HasAndroidLog() {
    // The platform test comes first, so off Android the bridge is not even asked.
    return engine::Application::GetPlatform() == engine::RuntimePlatform::Android &&
           platform::android::AndroidBridge::Get().HasClass(kLoggerClass);
}

void PirskUtil::Log(std::string_view msg) {
    using platform::android::JavaValue;
    if (!HasAndroidLog()) {
        engine::Log::Error("Android Logger is null!");
        return;
    }
    const auto result = platform::android::AndroidBridge::Get().CallStatic(
        kLoggerClass, "d", {JavaValue::Text(TavikTag), JavaValue::Text(std::string(msg))});
    if (!result) engine::Log::Error("PirskUtil.Log failed: " + result.error);
}

}  // namespace Pirsk
