#pragma once
// OnDevicePerfTestJob: the performance job measured the same way, reported on the device itself as
// one "chunkPerformance" analytics event per timer, in timer order, instead of an upload.

#include <string>

#include "game/devtools/testing/performance_test_job.h"

class OnDevicePerfTestJob : public PerformanceTestJob {
  public:
    void FormatAndSendPerformanceData(std::string sceneName) override;
};
