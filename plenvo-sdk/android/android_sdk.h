#pragma once
// AndroidSdk: the platform object on Android. It owns the one object of the service's own Android SDK
// (made on first use, which start-up's crash-reporter set-up is, on the main thread, before any
// callback can come) and makes the Android APIs over it.
//
// A bridge failure while making the service SDK object is logged and leaves it unmade (the next use
// tries again); the APIs then answer failed results. A handle the bridge released reads as gone: calls
// on it fail, never reach another object.

#include <atomic>

#include "platform/android/object_handle.h"
#include "plenvo-sdk/common/platform_sdk.h"

namespace Plenvo::Games {

/// A user's hold on the service SDK object: the handle it was given, or, when that was null (the object
/// could not be made), AndroidSdk::pvgSdk() asked again on each use. Safe from any thread.
class ServiceSdkRef {
  public:
    explicit ServiceSdkRef(platform::android::ObjectHandle handle = {}) : _handle(handle) {}
    void Set(platform::android::ObjectHandle handle) { _handle.store(handle, std::memory_order_release); }
    platform::android::ObjectHandle Get();

  private:
    std::atomic<platform::android::ObjectHandle> _handle;
};

class AndroidSdk : public PlatformSdk {
  public:
    /// Logs "AndroidSdk constructor" and records itself as the bridge's instance.
    AndroidSdk();
    ~AndroidSdk() override;

    void SetupCrashReporter() override;
    /// "getPvgSdkVersion" on the service SDK object.
    std::string GetNativeSdkVersion() override;
    std::unique_ptr<Performance::Telemetry::ITelemetryApi> CreateTelemetryApi() override;
    std::unique_ptr<Player::Profiles::IProfilesApi> CreateProfilesApi() override;
    std::unique_ptr<Player::Access::IAccessApi> CreateAccessApi() override;
    std::unique_ptr<Storage::Blobs::IBlobStoreApi> CreateBlobStoreApi() override;
    std::unique_ptr<Social::ISocialApi> CreateSocialApi() override;

    /// The service SDK object, made on first use: constructed with no arguments, initialised with the
    /// current activity's application context, and given the event callback. Null when that failed.
    static platform::android::ObjectHandle pvgSdk();

    /// The start-up reset: logs "AndroidSdk StaticInit", then empties the callback object, the service
    /// SDK object and the instance (releasing the bridge's handles).
    static void StaticInit();

    static AndroidSdk* instance();
    /// The event callback's handle; null until the service SDK object is made.
    static platform::android::ObjectHandle callbackHandle();
};

}  // namespace Plenvo::Games
