#pragma once
// Captures the engine's log lines for a test. An error line that the test did not announce with
// ExpectError fails the test when the capture ends.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testkit {

class LogCapture final : public engine::ILogSink {
  public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const engine::LogLine& line) override;

    std::vector<engine::LogLine> Lines() const;
    std::vector<std::string> Messages(engine::LogLevel level) const;
    /// Lines of the level whose message contains the text.
    int Count(engine::LogLevel level, const std::string& containing = {}) const;
    bool Contains(const std::string& text) const;
    void Clear();

    /// Announces that error lines containing the text are expected (any number of them).
    void ExpectError(const std::string& containing);
    /// Turns the end-of-test check for unexpected errors off.
    void AllowErrors() { _allowAll = true; }
    /// Error lines not announced by ExpectError.
    std::vector<std::string> UnexpectedErrors() const;

  private:
    mutable std::mutex _mutex;
    std::vector<engine::LogLine> _lines;
    std::vector<std::string> _expected;
    bool _allowAll = false;
    engine::ILogSink* _previous = nullptr;
};

}  // namespace testkit
