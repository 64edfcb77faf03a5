#include "platform/debug-console/console_log.h"

#include <cstdio>

namespace platform::debug_console {
namespace {

/// Where lines go when no sink was installed before the console's: standard error, as the engine's
/// own default does.
void WriteToStandardError(const engine::LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", engine::ToString(line.level), line.message.c_str());
}

LogType TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Info:
            break;
    }
    return LogType::Log;
}

}  // namespace

ConsoleLog::~ConsoleLog() {
    Detach();
}

void ConsoleLog::Attach() {
    if (_attached) return;
    _next = engine::Log::SetSink(this);
    _attached = true;
}

void ConsoleLog::Detach() {
    if (!_attached) return;
    _attached = false;
    // Whoever replaced this sink since keeps its place; only this one is taken out.
    engine::ILogSink* current = engine::Log::SetSink(_next);
    if (current != this) engine::Log::SetSink(current);
    _next = nullptr;
}

void ConsoleLog::Add(LogType type, std::string message, std::string stackTrace) {
    std::lock_guard lock(_mutex);
    _entries.push_back({type, std::move(message), std::move(stackTrace)});
}

std::vector<LogEntry> ConsoleLog::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

void ConsoleLog::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void ConsoleLog::Write(const engine::LogLine& line) {
    Add(TypeOf(line.level), line.message, {});
    if (_next != nullptr) {
        _next->Write(line);
    } else {
        WriteToStandardError(line);
    }
}

}  // namespace platform::debug_console
