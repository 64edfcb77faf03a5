/*
 * Turns the service's onConfigChanged call into calls of the registered handlers, converting the
 * Java configuration object once and giving them all the same result.
 */
#include "plenvo-sdk/android/android_config_change_listener.h"

#include "plenvo-sdk/android/android_crash_reporter.h"

namespace Plenvo::Games::Performance::CrashReporting {

using platform::android::CallResult;

CallResult AndroidConfigChangeListener::Invoke(std::string_view method,
                                               std::span<const platform::android::JavaValue> args) {
    if (method != "onConfigChanged" || args.size() != 1)
        return CallResult::Fail("AndroidConfigChangeListener has only onConfigChanged(configuration)");
    platform::android::JavaObject configuration(args[0].AsHandle());
    onConfigChanged(configuration);
    return CallResult::Ok();
}

void AndroidConfigChangeListener::onConfigChanged(const platform::android::JavaObject& configuration) {
    // With no handlers the conversion is skipped, and with it the Java field reads and the log
    // lines that ToCrashReporterConfig writes.
    if (_onConfigChanged.Size() == 0) return;
    _onConfigChanged.Invoke(AndroidCrashReporter::ToCrashReporterConfig(configuration));
}

}  // namespace Plenvo::Games::Performance::CrashReporting
