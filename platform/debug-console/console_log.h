#pragma once
// ConsoleLog: the console's log entries in the order they came. While attached it sees every line of
// the engine's log (passing each on to the sink that was there before it); the console's own log
// calls add entries with a stack trace, which the engine's lines do not carry. Safe from any thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/reflect/enum_names.h"

namespace platform::debug_console {

/// Numbered as the engine's log types are.
enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
};

class ConsoleLog final : public engine::ILogSink {
  public:
    ConsoleLog() = default;
    ~ConsoleLog() override;
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    /// Starts taking the engine's lines; a second call does nothing.
    void Attach();
    /// Stops taking them. A sink installed after this one stays in place.
    void Detach();

    void Add(LogType type, std::string message, std::string stackTrace);
    std::vector<LogEntry> Entries() const;
    void Clear();

    void Write(const engine::LogLine& line) override;

  private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    engine::ILogSink* _next = nullptr;
    bool _attached = false;
};

}  // namespace platform::debug_console

template <>
struct engine::EnumNames<platform::debug_console::LogType> {
    static constexpr engine::EnumName values[] = {
        {"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}};
};
