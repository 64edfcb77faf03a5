#pragma once
// The engine's log sink: error, warning and info lines with an optional context object.
// Lines go to standard error by default; tests install a capture sink and read them back.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::int64_t contextId = 0;  ///< instance id of the context object, 0 when none
    std::string contextName;     ///< name of the context object when the line was written
};

/// Receives every log line. Called under the log's lock, possibly from worker threads.
class ILogSink {
  public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

namespace Log {
void Info(std::string_view message, const Object* context = nullptr);
void Warning(std::string_view message, const Object* context = nullptr);
void Error(std::string_view message, const Object* context = nullptr);
void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

/// Replaces the sink; null restores the standard-error sink. Returns the previous one (null = default).
ILogSink* SetSink(ILogSink* sink);
}  // namespace Log

const char* ToString(LogLevel level);

}  // namespace engine
