#pragma once
// One captured frame of a performance recording.

namespace TavikCommon {

struct PerformanceTestFrameTimes {
    float frameTime = 0.0f;      ///< ms, the CPU frame time
    float cpuTime = 0.0f;        ///< ms, the CPU main-thread time
    float cpuRenderTime = 0.0f;  ///< ms, the CPU render-thread time
    float gpuTime = 0.0f;        ///< ms
    double timeAtCapture = 0.0;  ///< real seconds since start-up when the frame was recorded
    float renderScale = 1.0f;    ///< vertical dynamic-resolution scale

    PerformanceTestFrameTimes() = default;
    PerformanceTestFrameTimes(float frameTime_, float cpuTime_, float cpuRenderTime_, float gpuTime_,
                              double timeAtCapture_, float renderScale_)
        : frameTime(frameTime_),
          cpuTime(cpuTime_),
          cpuRenderTime(cpuRenderTime_),
          gpuTime(gpuTime_),
          timeAtCapture(timeAtCapture_),
          renderScale(renderScale_) {}
};

}  // namespace TavikCommon
