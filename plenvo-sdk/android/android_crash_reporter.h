#pragma once
// AndroidCrashReporter: the crash reporter over the service's Android SDK: the configuration comes
// from the service (cached after the first read), the symbolication id is registered with the client,
// and every configuration change the service reports replaces the cache and the client's attributes.
//
// Changes arrive on the service's thread while the main thread may read the configuration: the cache
// is guarded by a lock and the client's attribute replacement is safe from any thread.

#include <memory>
#include <mutex>
#include <optional>

#include "platform/android/java_object.h"
#include "plenvo-sdk/android/android_config_change_listener.h"
#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/crash_reporter.h"

namespace Plenvo::Games::Performance::CrashReporting {

class AndroidCrashReporter final : public CrashReporter {
  public:
    explicit AndroidCrashReporter(platform::android::ObjectHandle serviceSdk);
    ~AndroidCrashReporter() override;

    /// The base set-up, then the symbolication id and the listener; a second set-up stops with the base's.
    void Setup() override;
    /// The cached configuration, read from the service when there is none. Any thread.
    std::optional<Config> GetCrashReporterConfig() override;
    std::string GetNativeSdkVersion() override;

    /// The service's configuration object as a Config; none for a null or unreadable one (one line).
    static std::optional<Config> ToCrashReporterConfig(const platform::android::JavaObject& configuration);

  private:
    ServiceSdkRef pvgSdk;
    std::shared_ptr<AndroidConfigChangeListener> _configChangeListener;
    platform::android::ObjectHandle _listenerHandle;
    std::mutex _configMutex;
    std::optional<Config> config;
};

}  // namespace Plenvo::Games::Performance::CrashReporting
