#include "plenvo-sdk/android/android_sdk.h"

#include <atomic>

#include "platform/android/android_bridge.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {
namespace {

struct Statics {
    std::atomic<AndroidSdk*> instance{nullptr};
    platform::android::ObjectHandle callback;
    platform::android::ObjectHandle pvgSdkImpl;
};

Statics& S() {
    static Statics statics;
    return statics;
}

}  // namespace

AndroidSdk::AndroidSdk() {
    PvLog::Log("AndroidSdk constructor");
    S().instance.store(this, std::memory_order_release);
}

AndroidSdk::~AndroidSdk() {
    AndroidSdk* self = this;
    S().instance.compare_exchange_strong(self, nullptr);
}

void AndroidSdk::StaticInit() {
    PvLog::Log("AndroidSdk StaticInit");
    Statics& s = S();
    platform::android::AndroidBridge::Get().Release(s.callback);
    platform::android::AndroidBridge::Get().Release(s.pvgSdkImpl);
    s.callback = {};
    s.pvgSdkImpl = {};
    s.instance.store(nullptr, std::memory_order_release);
}

AndroidSdk* AndroidSdk::instance() {
    return S().instance.load(std::memory_order_acquire);
}

platform::android::ObjectHandle AndroidSdk::callbackHandle() {
    return S().callback;
}

platform::android::ObjectHandle AndroidSdk::serviceSdkHandle() {
    return S().pvgSdkImpl;
}

}  // namespace Plenvo::Games
