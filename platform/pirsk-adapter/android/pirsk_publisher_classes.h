#pragma once
// The China publisher's two Android classes, as the in-process Android bridge serves them:
// "com.dravel.pirsk.request.PirskDataReport" (no-argument constructor; instance method "reportData"(text,
// int, int), recorded) and "com.dravel.pirsk.tools.Logger" (static "d"(tag, line), whose lines are kept).
// Errors are injected through the bridge (AndroidBridge::InjectError). Safe from any thread: "d" is called
// from the login library's thread.

#include <string>
#include <vector>

namespace platform::pirsk {

inline constexpr const char* kDataReportClass = "com.dravel.pirsk.request.PirskDataReport";
inline constexpr const char* kLoggerClass = "com.dravel.pirsk.tools.Logger";

struct LoggerLine {
    std::string tag;
    std::string line;
};

struct DataReport {
    std::string text;
    int first = 0;
    int second = 0;
};

/// Registers both classes with the bridge (again after every engine reset) and forgets what they kept.
void RegisterPublisherClasses();
/// The lines "d" received, in order.
std::vector<LoggerLine> LoggerLines();
/// The "reportData" calls, in order.
std::vector<DataReport> DataReports();

}  // namespace platform::pirsk
