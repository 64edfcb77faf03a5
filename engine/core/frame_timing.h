#pragma once
// Frame timing: how long the last finished frame took on the CPU (whole frame, main thread, render
// thread) and on the GPU, in milliseconds, and its dynamic-resolution scale. The host reports each
// finished frame; tests script the reports (values, an unavailable frame, a frame with no GPU time).
// CaptureFrameTimings latches the last report so that GetLatestTimings reads a stable value until the
// next capture. Main thread only.

#include <cstdint>

namespace engine {

struct FrameTiming {
    double cpuFrameTime = 0.0;              ///< ms, the whole step
    double cpuMainThreadFrameTime = 0.0;    ///< ms
    double cpuRenderThreadFrameTime = 0.0;  ///< ms
    double gpuFrameTime = 0.0;              ///< ms; 0 for a frame that was not drawn
    float heightScale = 1.0f;               ///< vertical dynamic-resolution scale
    float widthScale = 1.0f;
};

class FrameTimingManager {
  public:
    /// Takes the last reported frame as the latest; with no report (or an unavailable one) there is none.
    static void CaptureFrameTimings();
    /// Copies at most count latest timings into out, newest first; returns how many were copied
    /// (0 or 1: only the last frame is kept).
    static std::uint32_t GetLatestTimings(std::uint32_t count, FrameTiming* out);

    // Host and test controls.
    /// A frame finished with these timings.
    static void ReportFrame(const FrameTiming& timing);
    /// The platform could not time the last frame.
    static void ReportUnavailable();
    static void ResetForTests();
};

}  // namespace engine
