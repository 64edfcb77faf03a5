/*
 * Supplies the native side of two Java classes, a data report and a logger, and keeps what is
 * passed to them for later reading. Calls arrive through the Android bridge, have their arguments
 * checked, and are then appended to one mutex-guarded store. LoggerLines and DataReports return
 * copies made under that lock, so callers can read them while new calls arrive.
 */
#include "platform/pirsk-adapter/android/pirsk_publisher_classes.h"

#include <memory>
#include <mutex>

#include "platform/android/android_bridge.h"

namespace platform::pirsk {
namespace {

using android::AndroidObject;
using android::CallResult;
using android::JavaValue;

struct Kept {
    std::mutex mutex;
    std::vector<LoggerLine> lines;
    std::vector<DataReport> reports;
};

// A function-local static is built on first use, and C++ makes that initialisation thread-safe.
// The lists inside still need the mutex held.
Kept& State() {
    static Kept kept;
    return kept;
}

class PirskDataReport final : public AndroidObject {
  public:
    PirskDataReport() : AndroidObject(kDataReportClass) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        if (method != "reportData") return AndroidObject::Invoke(method, args);
        if (CallResult wrong = CheckArgumentCount(method, args, 3); !wrong) return wrong;
        const auto text = args[0].AsText();
        const auto first = args[1].AsInt();
        const auto second = args[2].AsInt();
        // These tests ask whether each conversion worked, not what it gave, so a reported 0 is
        // accepted.
        if (!text || !first || !second) return CallResult::Fail("reportData takes (String, int, int)");
        std::lock_guard lock(State().mutex);
        State().reports.push_back({*text, *first, *second});
        return CallResult::Ok();
    }
};

}  // namespace

void RegisterPublisherClasses() {
    {
        // Clearing makes a repeated registration start from empty lists. The inner scope releases
        // the lock before the bridge is called.
        std::lock_guard lock(State().mutex);
        State().lines.clear();
        State().reports.clear();
    }
    auto& bridge = android::AndroidBridge::Get();
    bridge.RegisterClass(kDataReportClass, [](std::span<const JavaValue> args) {
        if (!args.empty()) return CallResult::Fail("PirskDataReport takes no constructor arguments");
        return CallResult::Ok(JavaValue::Object(std::make_shared<PirskDataReport>()));
    });
    bridge.RegisterClass(kLoggerClass);
    bridge.SetStaticMethod(kLoggerClass, "d", [](std::span<const JavaValue> args) {
        if (args.size() != 2 || !args[0].AsText() || !args[1].AsText()) {
            return CallResult::Fail("Logger.d takes (String, String)");
        }
        std::lock_guard lock(State().mutex);
        State().lines.push_back({*args[0].AsText(), *args[1].AsText()});
        return CallResult::Ok();
    });
}

std::vector<LoggerLine> LoggerLines() {
    std::lock_guard lock(State().mutex);
    return State().lines;
}

std::vector<DataReport> DataReports() {
    std::lock_guard lock(State().mutex);
    return State().reports;
}

}  // namespace platform::pirsk
