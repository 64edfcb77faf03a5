#pragma once
// Captures the engine's log lines for a test. An error line that the test did not announce fails the
// test when the capture ends, and so does an announced error line (ExpectError) that never came.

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
    /// Forgets the lines; an expected error already seen stays seen.
    void Clear();

    /// Announces that error lines containing the text are expected: any number of them, but at least
    /// one before the capture ends (lines logged before the call count too).
    void ExpectError(const std::string& containing);
    /// Announces that error lines containing the text may come, or not: for cases where the line depends
    /// on something the test does not fix (a table row, a timing).
    void AllowError(const std::string& containing);
    /// Turns the end-of-test check for unexpected errors off; expected lines are still required.
    void AllowErrors() { _allowAll = true; }
    /// Error lines announced by neither ExpectError nor AllowError.
    std::vector<std::string> UnexpectedErrors() const;
    /// ExpectError texts no error line has contained so far.
    std::vector<std::string> MissingErrors() const;

  private:
    struct Expectation {
        std::string containing;
        bool required = false;
        bool seen = false;
    };
    void Announce(const std::string& containing, bool required);

    mutable std::mutex _mutex;
    std::vector<engine::LogLine> _lines;
    std::vector<Expectation> _expected;
    bool _allowAll = false;
    engine::ILogSink* _previous = nullptr;
};

}  // namespace testkit
