/*
 * Keeps the facade in a function-local static, so construction waits for the first Instance()
 * call.
 */
#include "game/editions/pirsk/platform/zq_platform.h"

#include <memory>

#include "game/editions/pirsk/platform/zq_platform_android.h"

namespace Pirsk {

IPirsk& ZQPlatform::Instance() {
    static const std::unique_ptr<IPirsk> _instance = std::make_unique<ZQPlatformAndroid>();
    return *_instance;
}

}  // namespace Pirsk
