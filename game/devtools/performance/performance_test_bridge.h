#pragma once
// PerformanceTestBridge: where a performance run leaves its two report texts and its completion flag
// for an outside test driver. Nothing in the game reads them.

#include <string>

#include "tavik-common/core/General/singleton.h"

class PerformanceTestBridge : public TavikCommon::Singleton<PerformanceTestBridge> {
  public:
    /// Nothing sets it; kept for the outside driver.
    inline static bool PERFORMANCE_TEST_RUNNING = false;
    inline static bool PERFORMANCE_TEST_COMPLETE = false;
    inline static std::string PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE;
    inline static std::string PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE;

    /// Back to the start-up values (tests, and a host that runs again).
    static void Reset() {
        PERFORMANCE_TEST_RUNNING = false;
        PERFORMANCE_TEST_COMPLETE = false;
        PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE.clear();
        PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE.clear();
    }
};
