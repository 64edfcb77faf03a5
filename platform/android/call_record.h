#pragma once
// One entry of the bridge's call log.

#include <string>

namespace platform::android {

/// Class: a class reference taken (member "<class>"); Release: a handle given back (member "<release>",
/// logged only while AndroidBridge::SetLogReleases is on).
enum class CallKind { New, Call, Static, Field, StaticField, Class, Release };

struct CallRecord {
    CallKind kind = CallKind::Call;
    std::string
        className;  ///< the object's class, or the interface a proxy implements; "<gone>" for a released one
    std::string member;     ///< method or field; "<init>" for New
    std::string arguments;  ///< in short: "p1", null, 3, 5L, true, 1.5f, @java.util.ArrayList
    std::string thread;  ///< "main", a label a thread gave itself (AndroidBridge::SetThreadLabel), or "other"

    /// "Class.member(arguments) [thread]"
    std::string ToString() const;
};

}  // namespace platform::android
