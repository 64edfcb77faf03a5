/*
 * Serves as the engine's log sink for as long as it lives and judges the error lines when it is
 * destroyed. Write stores each line and marks the expectations it meets, while Announce looks back
 * over the stored lines, so line and announcement may come in either order. One mutex guards both
 * lists, since lines can be logged from other threads than the test's.
 */
#include "testkit/log_capture.h"

#include <gtest/gtest.h>

namespace testkit {

namespace {

// An empty text is found at position 0 of any message, so it matches every error line.
bool Matches(const engine::LogLine& line, const std::string& containing) {
    return line.level == engine::LogLevel::Error && line.message.find(containing) != std::string::npos;
}

}  // namespace

LogCapture::LogCapture() {
    _previous = engine::Log::SetSink(this);
}

// The previous sink goes back first, so lines logged from here on no longer reach an object that
// is being destroyed.
LogCapture::~LogCapture() {
    engine::Log::SetSink(_previous);
    for (const auto& message : UnexpectedErrors()) ADD_FAILURE() << "unexpected error line: " << message;
    for (const auto& text : MissingErrors()) ADD_FAILURE() << "expected error line never came: " << text;
}

void LogCapture::Write(const engine::LogLine& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    // seen only ever turns from false to true, which is why it outlives Clear.
    for (auto& e : _expected) e.seen = e.seen || Matches(line, e.containing);
}

std::vector<engine::LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Messages(engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == level) out.push_back(l.message);
    return out;
}

int LogCapture::Count(engine::LogLevel level, const std::string& containing) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& l : _lines)
        if (l.level == level && l.message.find(containing) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (const auto& l : _lines)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::ExpectError(const std::string& containing) {
    Announce(containing, true);
}

void LogCapture::AllowError(const std::string& containing) {
    Announce(containing, false);
}

void LogCapture::Announce(const std::string& containing, bool required) {
    std::lock_guard lock(_mutex);
    Expectation e{containing, required, false};
    // Only lines still stored can count: an error that Clear dropped before its announcement
    // leaves seen false.
    for (const auto& l : _lines) e.seen = e.seen || Matches(l, containing);
    _expected.push_back(std::move(e));
}

std::vector<std::string> LogCapture::UnexpectedErrors() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    if (_allowAll) return out;
    for (const auto& l : _lines) {
        if (l.level != engine::LogLevel::Error) continue;
        // Each line is compared with the texts again, because seen tells that some line matched,
        // not which ones.
        bool expected = false;
        for (const auto& e : _expected)
            expected = expected || l.message.find(e.containing) != std::string::npos;
        if (!expected) out.push_back(l.message);
    }
    return out;
}

std::vector<std::string> LogCapture::MissingErrors() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _expected)
        if (e.required && !e.seen) out.push_back(e.containing);
    return out;
}

}  // namespace testkit
