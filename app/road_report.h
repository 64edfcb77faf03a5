#pragma once
// RoadReport: the sample game's road from boot to a resumed level, a line per event for the host's
// report: each scene as it becomes active (with the level, scene and checkpoint it stands at) and, at
// the run's end, the stored progress; the analytics service's calls as they are made.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace app {

class RoadReport {
  public:
    using Sink = std::function<void(const std::string&)>;
    explicit RoadReport(Sink sink) : _sink(std::move(sink)) {}

    /// Reports the active scene when it changed during the frame; true then.
    bool AfterFrame();
    /// The progress record as the run leaves it: the files it is stored in, the completed levels and
    /// each level in progress.
    void AtEnd();

    /// The active scene's path as of the last frame.
    const std::string& activeScene() const { return _active; }
    /// Frames the active scene has been active for (1 in its first frame).
    int framesInScene() const { return _framesInScene; }

  private:
    void ReportAnalytics();

    Sink _sink;
    std::size_t _analyticsSeen = 0;
    std::string _active;
    int _framesInScene = 0;
};

}  // namespace app
