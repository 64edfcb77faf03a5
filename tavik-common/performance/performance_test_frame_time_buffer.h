/*
 * Fixes the wrapping buffer's element to one captured frame and hands on the starting capacity,
 * which the recorder later enlarges through Resize.
 */
#pragma once
// The recorder's frame store.

#include "tavik-common/performance/performance_test_frame_times.h"
#include "tavik-common/performance/wrapping_buffer.h"

namespace TavikCommon {

class PerformanceTestFrameTimeBuffer : public WrappingBuffer<PerformanceTestFrameTimes> {
  public:
    explicit PerformanceTestFrameTimeBuffer(int capacity) : WrappingBuffer(capacity) {}
};

}  // namespace TavikCommon
