/*
 * Turns each log call into a LogLine and passes it to one process-wide sink: the one installed
 * through SetSink, or standard error when there is none. Info, Warning and Error differ only in
 * the level they give to Write. One mutex guards both the sink pointer and the call into the sink,
 * so a sink gets one line at a time.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/object.h"

namespace engine {
namespace {

class StderrSink final : public ILogSink {
  public:
    void Write(const LogLine& line) override {
        if (line.contextId != 0) {
            std::fprintf(stderr, "[%s] %s (context: %s)\n", ToString(line.level), line.message.c_str(),
                         line.contextName.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", ToString(line.level), line.message.c_str());
        }
    }
};

std::mutex& LogMutex() {
    // Built on first use, so the mutex exists even when another file's static initialiser logs.
    static std::mutex m;
    return m;
}
StderrSink g_stderrSink;
ILogSink* g_sink = nullptr;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace Log {

void Write(LogLevel level, std::string_view message, const Object* context) {
    LogLine line;
    line.level = level;
    line.message.assign(message);
    if (context != nullptr) {
        line.contextId = context->GetInstanceID();
        line.contextName = context->name;
    }
    // The line is filled in before locking. The mutex is not recursive, so a sink must not log or
    // call SetSink from its own Write.
    std::lock_guard lock(LogMutex());
    (g_sink != nullptr ? static_cast<ILogSink&>(*g_sink) : g_stderrSink).Write(line);
}

void Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

// Once this returns, no Write is still inside the previous sink, because Write holds the same lock
// for the whole sink call.
ILogSink* SetSink(ILogSink* sink) {
    std::lock_guard lock(LogMutex());
    ILogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

}  // namespace Log
}  // namespace engine
