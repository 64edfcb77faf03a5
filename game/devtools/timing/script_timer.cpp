/*
 * Keeps named stopwatches in a vector, in order of first start, with a map from id to position for
 * look-up. StartTimer adds or restarts an entry and EndTimer appends the elapsed milliseconds to
 * its history, both only while recording is on. The reports read those histories, and the frame
 * rates in them all come from AverageFrameRate. All state is static, so it lasts until Reset or
 * Clear, which empty the vector and the map together because the map's positions mean nothing
 * without the vector.
 */
#include "game/devtools/timing/script_timer.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

#include "engine/core/time.h"
#include "tavik-common/core/Console/d.h"

namespace {

// The shortest text that reads back as the same float, with a point whatever the locale: the CSV is
// meant for a spreadsheet.
void AppendFloat(std::string& text, float value) {
    // The shortest form of a float takes about 15 characters at most, so 32 always suffice.
    // to_chars writes no terminator, hence the append up to result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

}  // namespace

void ScriptTimer::SetClock(Clock clock) {
    // Starts and ends are subtracted from each other, so change the clock between measurements,
    // not during one.
    _clock = clock;
}

float ScriptTimer::Now() {
    return _clock != nullptr ? _clock() : engine::Time::realtimeSinceStartup();
}

void ScriptTimer::Reset() {
    _timers.clear();
    _index.clear();
    _created = true;
}

void ScriptTimer::Clear() {
    _timers.clear();
    _index.clear();
    _created = false;
    recording = false;
}

ScriptTimer::Timer* ScriptTimer::Find(std::string_view timerId) {
    auto found = _index.find(timerId);
    // The pointer is good only until the next new timer, since growing the vector can move its
    // elements.
    return found == _index.end() ? nullptr : &_timers[found->second];
}

void ScriptTimer::StartTimer(std::string_view timerId) {
    if (!recording) return;
    _created = true;
    Timer* timer = Find(timerId);
    if (timer == nullptr) {
        // The size before the append is the new element's position, so this must come before
        // emplace_back: with two timers present, the third gets 2.
        _index.emplace(std::string(timerId), _timers.size());
        timer = &_timers.emplace_back();
        timer->id = std::string(timerId);
        timer->history.reserve(kInitialHistoryCapacity);
    }
    // Read last, so that the look-up and any allocation above stay out of the measurement.
    // Restarting overwrites the start but keeps the history.
    timer->start = Now();
    timer->running = true;
}

void ScriptTimer::EndTimer(std::string_view timerId) {
    if (!recording) return;
    // Read before the look-up, so that its cost is not counted.
    float now = Now();
    Timer* timer = Find(timerId);
    if (timer == nullptr || !timer->running) return;
    // The clock gives seconds: a start at 2.0 and an end at 2.5 append 500.
    timer->history.push_back((now - timer->start) * 1000.0f);
}

std::string ScriptTimer::AllTimersToCSV() {
    std::string text;
    std::size_t rows = 0;
    for (const Timer& timer : _timers) {
        text += timer.id;
        text += ',';
        // The longest history sets the row count: with 3 samples and 1 sample there are 3 rows,
        // and the second column is padded in the last two.
        rows = std::max(rows, timer.history.size());
    }
    text += '\n';
    for (std::size_t row = 0; row < rows; ++row) {
        for (const Timer& timer : _timers) {
            if (row < timer.history.size()) {
                AppendFloat(text, timer.history[row]);
                text += ',';
            } else {
                text += "0,";
            }
        }
        text += '\n';
    }
    return text;
}

std::string ScriptTimer::AverageTimersToCSV() {
    std::string text;
    for (const Timer& timer : _timers) {
        if (timer.history.empty()) continue;
        text += timer.id;
        text += ',';
    }
    text += '\n';
    for (const Timer& timer : _timers) {
        // Must skip the same timers as the header loop, or the values would slide under the wrong
        // names.
        if (timer.history.empty()) continue;
        AppendFloat(text, AverageFrameRate(timer.id));
        text += ',';
    }
    return text;
}

const ScriptTimer::Timer* ScriptTimer::FindWithHistory(std::string_view timerId, const char* operation) {
    const Timer* timer = Find(timerId);
    // Only an unknown id is logged. A known timer with an empty history is returned as it is, and
    // callers handle that case.
    if (timer == nullptr) D::Error("ScriptTimer", operation, "of a timer that has no history:", timerId);
    return timer;
}

float ScriptTimer::AverageFrameRate(std::string_view timerId) {
    const Timer* timer = FindWithHistory(timerId, "AverageFrameRate");
    if (timer == nullptr || timer->history.empty()) return std::numeric_limits<float>::quiet_NaN();
    float sum = std::accumulate(timer->history.begin(), timer->history.end(), 0.0f);
    // Samples of 10 and 30 ms have a mean of 20, which gives 50 frames per second.
    return 1000.0f / (sum / static_cast<float>(timer->history.size()));
}

std::vector<std::string> ScriptTimer::GetChunkNames() {
    std::vector<std::string> names;
    for (const Timer& timer : _timers) {
        if (!timer.history.empty()) names.push_back(timer.id);
    }
    return names;
}

std::vector<float> ScriptTimer::GetAvgFrameRates() {
    std::vector<float> rates;
    for (const Timer& timer : _timers) {
        if (!timer.history.empty()) rates.push_back(AverageFrameRate(timer.id));
    }
    return rates;
}

float ScriptTimer::MaxFrameTime(std::string_view timerId) {
    float largest = 0.0f;
    if (const Timer* timer = FindWithHistory(timerId, "MaxFrameTime")) {
        for (float sample : timer->history) largest = std::max(largest, sample);
    }
    return largest;
}

float ScriptTimer::MinFrameTime(std::string_view timerId) {
    // Starts at the top of the range so that any ordinary sample replaces it; an unknown id or an
    // empty history returns this value unchanged.
    float smallest = std::numeric_limits<float>::max();
    if (const Timer* timer = FindWithHistory(timerId, "MinFrameTime")) {
        for (float sample : timer->history) smallest = std::min(smallest, sample);
    }
    return smallest;
}

bool ScriptTimer::TimersCreated() {
    return _created;
}

const std::vector<float>& ScriptTimer::History(std::string_view timerId) {
    // Static, so that the returned reference outlives the call. For a known id the reference
    // points into the timer itself, and adding a timer, Reset or Clear can invalidate it.
    static const std::vector<float> kNone;
    const Timer* timer = Find(timerId);
    return timer == nullptr ? kNone : timer->history;
}
