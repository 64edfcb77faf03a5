#pragma once
// The host's frame timing: the whole engine step is the CPU frame, the step without the rasteriser the
// main thread, and the rasteriser's own time both the render thread and the GPU (this engine draws on
// the CPU); a frame that was not drawn has a GPU time of 0. Each finished step is reported to the
// engine's frame-timing facility, so the game reads the previous frame's figures.

#include <chrono>

namespace app {

class FrameTimingProbe {
  public:
    /// Times the render phase by hooks either side of the rasteriser's own hook: call the first before
    /// the rasteriser installs its hook, the second after.
    void InstallBeforeRenderer();
    void InstallAfterRenderer();

    void BeginStep();
    /// Reports the step that just ended.
    void EndStep(bool drawn);

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _stepStart{};
    Clock::time_point _renderStart{};
    double _renderMilliseconds = 0.0;
};

}  // namespace app
