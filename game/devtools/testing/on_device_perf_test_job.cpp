/*
 * Posts the script timers' averages as analytics events, pairing names and rates by index up to
 * the shorter list. The base job calls this before it resets the timers.
 */
#include "game/devtools/testing/on_device_perf_test_job.h"

#include <vector>

#include "game/devtools/timing/script_timer.h"
#include "game/editions/analytics/events/chunk_performance_event.h"

void OnDevicePerfTestJob::FormatAndSendPerformanceData(std::string sceneName) {
    const std::vector<std::string> names = ScriptTimer::GetChunkNames();
    const std::vector<float> rates = ScriptTimer::GetAvgFrameRates();
    for (std::size_t k = 0; k < names.size() && k < rates.size(); ++k)
        ChunkPerformanceEvent(sceneName, names[k], rates[k]).PostEvent();
}
