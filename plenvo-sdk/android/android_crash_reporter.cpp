/*
 * Connects the common crash reporter to the service's Java object. Setup runs the base set-up,
 * passes the symbolication id to crashClient, then registers a listener whose handler overwrites
 * the cached config and updates the reporter. GetCrashReporterConfig fills the same cache on
 * demand, so both paths meet at config under _configMutex and convert through
 * ToCrashReporterConfig. A failed call to the service during set-up is logged and does not stop
 * the remaining steps.
 */
#include "plenvo-sdk/android/android_crash_reporter.h"

#include "platform/android/android_bridge.h"
#include "platform/plenvo/plenvo_names.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Performance::CrashReporting {

using platform::android::AndroidBridge;
using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::Read;

AndroidCrashReporter::AndroidCrashReporter(platform::android::ObjectHandle serviceSdk)
    : pvgSdk(serviceSdk), _configChangeListener(std::make_shared<AndroidConfigChangeListener>()) {
    PvLog::Log("Constructing AndroidCrashReporter");
}

AndroidCrashReporter::~AndroidCrashReporter() {
    // The service may still hold the listener; it must not reach this reporter once gone.
    AndroidBridge::Get().Release(_listenerHandle);
}

void AndroidCrashReporter::Setup() {
    PvLog::Log("AndroidCrashReporter Setup");
    // Tested before the base call, after which crashClient is expected to be set: tested later, a
    // first and a repeated set-up would look alike, and a second handler and proxy would be added.
    const bool first = crashClient == nullptr;
    CrashReporter::Setup();
    if (!first) return;

    const JavaObject sdk = JavaObject::Borrow(pvgSdk.Get());
    Read<std::optional<std::string>> symbolicationId = sdk.CallText("getPvgSymbolicationId");
    // Two failures share the else branch: the call itself failed, or it succeeded with a null
    // text, which is logged as "no id".
    if (symbolicationId && symbolicationId.value) {
        PvLog::Log("UseProguard with symbolicationId " + *symbolicationId.value);
        crashClient->UseSymbolicationId(*symbolicationId.value);
    } else {
        PvLog::Error("SdkBridge: getPvgSymbolicationId failed: " +
                     (symbolicationId ? std::string("no id") : symbolicationId.error));
    }

    // The handler is added before the service learns of the listener, so a change reported during
    // registration already finds it. An unreadable configuration arrives as none and clears the
    // cache, which makes the next GetCrashReporterConfig ask the service again.
    _configChangeListener->AddOnConfigChanged([this](const std::optional<Config>& changed) {
        {
            std::lock_guard lock(_configMutex);
            config = changed;
        }
        // Called with the lock released: _configMutex is not recursive, so an update that read the
        // configuration back through GetCrashReporterConfig would otherwise lock it twice on one
        // thread.
        UpdateCrashReporterConfig();
    });
    _listenerHandle =
        AndroidBridge::Get().MakeProxy(platform::plenvo::kConfigListenerInterface, _configChangeListener);
    const platform::android::CallResult registered =
        sdk.Call("registerCrashReporterConfigChangeListener", {JavaValue::Object(_listenerHandle)});
    if (!registered)
        PvLog::Error("SdkBridge: registerCrashReporterConfigChangeListener failed: " + registered.error);
}

std::optional<CrashReporter::Config> AndroidCrashReporter::GetCrashReporterConfig() {
    PvLog::Log("AndroidCrashReporter GetCrashReporterConfig");
    {
        std::lock_guard lock(_configMutex);
        if (config) return config;
    }
    // Read without the lock: the service's thread may be handing a change over meanwhile.
    Read<JavaObject> object = JavaObject::AsObject(
        JavaObject::Borrow(pvgSdk.Get()).Call("getCrashReporterConfig"), "getCrashReporterConfig");
    if (!object) {
        PvLog::Error("SdkBridge: getCrashReporterConfig failed: " + object.error);
        return std::nullopt;
    }
    std::optional<Config> read = ToCrashReporterConfig(object.value);
    std::lock_guard lock(_configMutex);
    // Another thread may have stored a configuration since the first check. That one is kept, so a
    // change handed over meanwhile is not overwritten by a possibly older read.
    if (!config) config = std::move(read);
    return config;
}

std::string AndroidCrashReporter::GetNativeSdkVersion() {
    Read<std::optional<std::string>> version = JavaObject::Borrow(pvgSdk.Get()).CallText("getPvgSdkVersion");
    if (!version || !version.value) {
        PvLog::Error("SdkBridge: getPvgSdkVersion failed: " +
                     (version ? std::string("no version") : version.error));
        return CrashReporter::GetNativeSdkVersion();
    }
    return *version.value;
}

std::optional<CrashReporter::Config> AndroidCrashReporter::ToCrashReporterConfig(
    const JavaObject& configuration) {
    if (configuration.IsNull()) return std::nullopt;
    Config made;
    std::string why;
    // The first failure sticks: once why is set, later calls return at once, so the log names the
    // first bad field. A null text is no failure and reads as empty.
    auto text = [&](const char* field, std::string& out) {
        if (!why.empty()) return;
        Read<std::optional<std::string>> read = configuration.GetText(field);
        if (!read) why = read.error;
        out = read.value.value_or("");
    };
    text("projectId", made.ID);
    text("playerId", made.playerID);
    text("applicationId", made.applicationID);
    text("applicationVersion", made.applicationVersion);
    text("applicationBuildVersion", made.applicationBuildVersion);
    text("deviceModel", made.deviceModel);
    text("deviceOSVersion", made.deviceOSVersion);
    Read<bool> foreground = configuration.GetBool("applicationIsInForeground");
    // The bool is read even after a failed text field, but its error counts only when no earlier
    // one was recorded.
    if (why.empty() && !foreground) why = foreground.error;
    if (!why.empty()) {
        PvLog::Error("AndroidCrashReporter: the crash configuration cannot be read: " + why);
        return std::nullopt;
    }
    made.applicationIsInForeground = foreground.value;
    PvLog::Log("AndroidCrashReporter playerID=" + PvLog::IdDigest(made.playerID) +
               ", applicationIsInForeground=" + PvLog::Text(made.applicationIsInForeground));
    return made;
}

}  // namespace Plenvo::Games::Performance::CrashReporting
