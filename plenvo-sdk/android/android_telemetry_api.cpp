/*
 * Passes telemetry to the service's SDK object, borrowing its Java handle for the length of one
 * call. A failed bridge call ends as an error line in the log, and the query then answers false.
 */
#include "plenvo-sdk/android/android_telemetry_api.h"

#include "platform/android/java_object.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Performance::Telemetry {

using platform::android::JavaObject;
using platform::android::JavaValue;

void AndroidTelemetryApi::LogEvent(const InGameEvent& inGameEvent) {
    PvLog::Log("PlenvoSdkAndroidImpl LogInGameEvent");
    const platform::android::CallResult sent =
        JavaObject::Borrow(pvgSdk.Get())
            .Call("sendCLEvent", {JavaValue::Text(inGameEvent.name), JavaValue::Text(inGameEvent.ToJson())});
    if (!sent) PvLog::Error("SdkBridge: sendCLEvent failed: " + sent.error);
}

bool AndroidTelemetryApi::ShouldEnablePlayerAttribution() {
    PvLog::Log("PlenvoSdkAndroidImpl ShouldEnablePlayerAttribution");
    platform::android::Read<bool> enabled =
        JavaObject::Borrow(pvgSdk.Get()).CallBool("shouldEnablePlayerAttribution");
    // Tests whether the call could be read, not what it answered: a service that says false passes
    // here and returns false below, without an error line.
    if (!enabled) {
        PvLog::Error("SdkBridge: shouldEnablePlayerAttribution failed: " + enabled.error);
        return false;
    }
    return enabled.value;
}

}  // namespace Plenvo::Games::Performance::Telemetry
