/*
 * Makes the service SDK object on the first pvgSdk() call, keeps it and the event callback's proxy
 * in process-wide statics, and passes the same handle to the API objects it creates. The making
 * runs under one mutex in a fixed order: entry object, application context, init, event callback.
 * An AndroidSdk should exist before that first call, because the callback is given the instance
 * stored at that moment. StaticInit clears the instance as well as the handles, so it belongs
 * before the constructor.
 */
#include "plenvo-sdk/android/android_sdk.h"

#include <atomic>
#include <mutex>

#include "platform/android/android_bridge.h"
#include "platform/android/android_player.h"
#include "platform/android/java_object.h"
#include "platform/plenvo/plenvo_names.h"
#include "plenvo-sdk/android/android_access_api.h"
#include "plenvo-sdk/android/android_blob_store.h"
#include "plenvo-sdk/android/android_callback.h"
#include "plenvo-sdk/android/android_crash_reporter.h"
#include "plenvo-sdk/android/android_profiles_api.h"
#include "plenvo-sdk/android/android_social_api.h"
#include "plenvo-sdk/android/android_telemetry_api.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {
namespace {

using platform::android::AndroidBridge;
using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::ObjectHandle;
using platform::android::Read;

struct Statics {
    std::mutex mutex;  // guards the two handles; the instance is read without it
    std::atomic<AndroidSdk*> instance{nullptr};
    ObjectHandle gCallback;
    ObjectHandle pvgSdkImpl;
};

Statics& S() {
    // A function-local static is initialised once even when threads race, and does not depend on
    // the order of other static objects.
    static Statics statics;
    return statics;
}

// The caller holds s.mutex, which is not recursive, so nothing called on this thread from here may
// enter pvgSdk() or callbackHandle().
ObjectHandle MakeServiceSdkLocked(Statics& s) {
    Read<JavaObject> made = JavaObject::New(platform::plenvo::kSdkEntryClass);
    if (!made || made.value.IsNull()) {
        PvLog::Error("SdkBridge: cannot make the service SDK object: " + made.error);
        return {};
    }
    Read<JavaObject> activity = JavaObject::GetStaticObject(platform::android::kPlayerClass,
                                                            platform::android::kCurrentActivityField);
    Read<JavaObject> context;
    if (activity && !activity.value.IsNull()) context = activity.value.CallObject("getApplicationContext");
    // Reached with an empty context when there is no activity. The log takes the context's error
    // if the activity read worked, otherwise the activity's.
    if (!context || context.value.IsNull()) {
        PvLog::Error("SdkBridge: no application context for init: " +
                     (activity ? context.error : activity.error));
        return {};
    }
    PvLog::Log("SdkBridge calling init");
    if (auto init = made.value.Call("init", {JavaValue::Object(context.value.handle())}); !init) {
        PvLog::Error("SdkBridge: init failed: " + init.error);
        return {};
    }
    // Made only after init succeeded, so a failed attempt leaves gCallback null and a retry has no
    // earlier proxy to release.
    const ObjectHandle callback = AndroidBridge::Get().MakeProxy(
        platform::plenvo::kEventCallbackInterface,
        std::make_shared<AndroidCallback>(s.instance.load(std::memory_order_acquire)));
    s.gCallback = callback;
    // A failed registration is logged but does not undo the object: requests can still be sent,
    // and gCallback stays set.
    if (auto registered = made.value.Call("registerPlenvoCallback", {JavaValue::Object(callback)});
        !registered)
        PvLog::Error("SdkBridge: registerPlenvoCallback failed; the service's events will not arrive: " +
                     registered.error);
    PvLog::Log("SdkBridge init called");
    // Detach hands the handle over to the statics; StaticInit releases it later.
    return made.value.Detach();
}

}  // namespace

ObjectHandle ServiceSdkRef::Get() {
    ObjectHandle handle = _handle.load(std::memory_order_acquire);
    // Two threads may both find null and ask, but pvgSdk() serialises them, so once the object
    // exists both store the same handle. A null answer is not stored.
    if (handle.IsNull()) {
        handle = AndroidSdk::pvgSdk();
        if (!handle.IsNull()) _handle.store(handle, std::memory_order_release);
    }
    return handle;
}

AndroidSdk::AndroidSdk() {
    PvLog::Log("AndroidSdk constructor");
    S().instance.store(this, std::memory_order_release);
}

AndroidSdk::~AndroidSdk() {
    AndroidSdk* self = this;
    // Clears the instance only if it is still this object: if A and then B were constructed,
    // destroying A leaves B in place. The exchange needs a variable it can overwrite on failure,
    // hence self.
    S().instance.compare_exchange_strong(self, nullptr);
}

ObjectHandle AndroidSdk::pvgSdk() {
    Statics& s = S();
    std::lock_guard lock(s.mutex);
    // The lock covers the whole making, so a second thread waits and gets the finished handle
    // instead of making another object.
    if (s.pvgSdkImpl.IsNull()) s.pvgSdkImpl = MakeServiceSdkLocked(s);
    return s.pvgSdkImpl;
}

void AndroidSdk::SetupCrashReporter() {
    PvLog::Log("AndroidSdk SetupCrashReporter");
    _crashReporter = std::make_unique<Performance::CrashReporting::AndroidCrashReporter>(pvgSdk());
    _crashReporter->Setup();
}

std::string AndroidSdk::GetNativeSdkVersion() {
    Read<std::optional<std::string>> version = JavaObject::Borrow(pvgSdk()).CallText("getPvgSdkVersion");
    // A failed call and a missing text both fall back to the base class's version.
    if (!version || !version.value) {
        PvLog::Error("SdkBridge: getPvgSdkVersion failed: " +
                     (version ? std::string("no version") : version.error));
        return PlatformSdk::GetNativeSdkVersion();
    }
    return *version.value;
}

std::unique_ptr<Performance::Telemetry::ITelemetryApi> AndroidSdk::CreateTelemetryApi() {
    return std::make_unique<Performance::Telemetry::AndroidTelemetryApi>(pvgSdk());
}

std::unique_ptr<Player::Profiles::IProfilesApi> AndroidSdk::CreateProfilesApi() {
    return std::make_unique<Player::Profiles::AndroidProfilesApi>(pvgSdk());
}

std::unique_ptr<Player::Access::IAccessApi> AndroidSdk::CreateAccessApi() {
    auto access = std::make_unique<Player::Access::AndroidAccessApi>(this, pvgSdk());
    Player::Access::AndroidAccessApi* api = access.get();  // kept by this platform object for the process
    // The update holds a plain pointer, so the returned api must outlive the updates, and each
    // call of this method adds one more Tick.
    AddOnUpdate([api] { api->Tick(); });
    return access;
}

std::unique_ptr<Storage::Blobs::IBlobStoreApi> AndroidSdk::CreateBlobStoreApi() {
    return std::make_unique<Storage::Blobs::AndroidBlobStore>(pvgSdk());
}

std::unique_ptr<Social::ISocialApi> AndroidSdk::CreateSocialApi() {
    return std::make_unique<Social::AndroidSocialApi>(this, pvgSdk());
}

void AndroidSdk::StaticInit() {
    PvLog::Log("AndroidSdk StaticInit");
    Statics& s = S();
    // Held for the whole reset, so pvgSdk() cannot return a handle that is just being released.
    std::lock_guard lock(s.mutex);
    AndroidBridge::Get().Release(s.gCallback);
    AndroidBridge::Get().Release(s.pvgSdkImpl);
    s.gCallback = {};
    s.pvgSdkImpl = {};
    s.instance.store(nullptr, std::memory_order_release);
}

AndroidSdk* AndroidSdk::instance() {
    return S().instance.load(std::memory_order_acquire);
}

ObjectHandle AndroidSdk::callbackHandle() {
    std::lock_guard lock(S().mutex);
    return S().gCallback;
}

}  // namespace Plenvo::Games
