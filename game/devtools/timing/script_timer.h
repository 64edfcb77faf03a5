#pragma once
// ScriptTimer: process-wide named stopwatches for stretches of game code, in milliseconds of real
// time, each keeping every measurement. They measure only while `recording` is on; the developer
// overlay and the performance test jobs switch it. Histories turn into comma-separated text, one
// column per timer, or one average frame rate per timer (the timer names double as chunk names).
//
// Main thread only: nothing is locked. A measurement is one look-up and one append; a history has
// room for its first 600 samples, so short recordings never allocate while measuring.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ScriptTimer {
  public:
    static constexpr std::size_t kInitialHistoryCapacity = 600;

    /// Off at start-up.
    static inline bool recording = false;

    /// Seconds on the clock the timers read; the engine's real-time clock unless a host gives its own.
    using Clock = float (*)();
    /// A headless run's engine clock is simulated, so every frame reads alike: a host that wants the
    /// frames' real cost gives a wall clock here. Null gives back the engine's clock.
    static void SetClock(Clock clock);

    /// Drops every history and running start.
    static void Reset();
    /// Back to the start-up state: no timers created, recording off (harnesses between runs).
    static void Clear();
    /// Nothing while not recording. Otherwise the id gets a history when it has none and its start
    /// becomes now.
    static void StartTimer(std::string_view timerId);
    /// Nothing while not recording. Appends (now - start) in ms for a started id; the start stays, so
    /// a second call measures again from it. An id never started is ignored.
    static void EndTimer(std::string_view timerId);

    /// Header "id," per timer and a line break, then one line per sample index with "0," where a
    /// history is shorter. "\n" with no timers.
    static std::string AllTimersToCSV();
    /// Header line, then the average frame rate of each timer that has samples, with no final break.
    static std::string AverageTimersToCSV();
    /// 1000 / mean sample: NaN for an empty history, and for an unknown id (logged).
    static float AverageFrameRate(std::string_view timerId);
    /// The ids of the timers that have samples, in the order they were first started.
    static std::vector<std::string> GetChunkNames();
    /// AverageFrameRate of each id of GetChunkNames, entry for entry.
    static std::vector<float> GetAvgFrameRates();
    /// The largest sample, not below 0.
    static float MaxFrameTime(std::string_view timerId);
    /// The smallest sample, not above the largest finite float.
    static float MinFrameTime(std::string_view timerId);

    /// Whether the timers exist yet (they come with the first Reset or recorded StartTimer).
    static bool TimersCreated();
    /// The samples of an id; empty for an unknown one.
    static const std::vector<float>& History(std::string_view timerId);

  private:
    struct Timer {
        std::string id;
        std::vector<float> history;
        float start = 0.0f;
        bool running = false;
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    static Timer* Find(std::string_view timerId);
    static const Timer* FindWithHistory(std::string_view timerId, const char* operation);

    static float Now();

    static inline Clock _clock = nullptr;
    static inline bool _created = false;
    // Timers in the order their ids were first added since the last Reset, and an index into them.
    static inline std::vector<Timer> _timers;
    static inline std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> _index;
};
