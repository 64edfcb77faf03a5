#pragma once
// CheckpointReport: the sample level's checkpoint and resume road, a line per event, for the host's
// console: the scene's state after its first frame (replayed from a resume file or fresh), each
// checkpoint the save service commits with the player's checkpoint count, the save service's error
// lines, and at the end the resume file the run left behind.
//
// The state line names what the sample's checkpoint restores and what its trigger changes: the entry
// door, the switch, the face the walker stands on and the lift's displacement.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace app {

class CheckpointReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    /// Listens to the log from here on, passing every line on to the sink that was there before.
    explicit CheckpointReport(Sink sink);
    ~CheckpointReport();
    CheckpointReport(const CheckpointReport&) = delete;
    CheckpointReport& operator=(const CheckpointReport&) = delete;

    /// Call after every frame.
    void AfterFrame();
    /// Call after the last frame, before the quit notice: the state the player leaves, and the active
    /// scene's resume file name.
    void BeforeQuit();
    /// Call once the quit notice has been sent: the resume file as written.
    void AfterQuit();

    /// "door open, switch used, Walker on Floor 0,0,1 Top, lift at 2.00", or empty when the scene lacks
    /// one of them.
    static std::string StateLine();

  private:
    /// Keeps the save service's error lines; lines may come from worker threads.
    class ErrorSink : public engine::ILogSink {
      public:
        void Write(const engine::LogLine& line) override;
        std::vector<std::string> Take();
        engine::ILogSink* previous = nullptr;

      private:
        std::mutex _mutex;
        std::vector<std::string> _lines;
    };

    void Emit(int frame, const std::string& text);

    Sink _sink;
    ErrorSink _errors;
    bool _firstFrameSeen = false;
    std::size_t _safeTriggersSeen = 0;
    std::size_t _safeNodesSeen = 0;
    std::string _lastCommitted;
    std::string _resumeFile;
};

}  // namespace app
