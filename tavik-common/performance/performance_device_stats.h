#pragma once
// The device facts a performance report is headed with, taken when the stats are made.

#include <cstdint>
#include <string>
#include <vector>

namespace TavikCommon {

class PerformanceDeviceStats {
  public:
    std::string deviceModel;
    std::int64_t date = 0;  ///< local date and time of construction, in clock ticks
    std::string gameVersion;
    int screenHeight = 0;
    int screenWidth = 0;
    int targetFrameRate = 0;
    std::vector<std::string> additionalStrings;

    PerformanceDeviceStats();
    /// Keeps the given list itself as additionalStrings (moved in, not copied).
    explicit PerformanceDeviceStats(std::vector<std::string>&& strings);

    void GetGenericDeviceStats();
    void AddAdditionalString(std::string text);
    void AddAdditionalStrings(const std::vector<std::string>& texts);

    /// The application's target frame rate when above 0; otherwise the display's refresh rate rounded
    /// to the nearest whole number, halves to even (60000/1001 Hz counts as 60).
    static int GetTargetFrameRate();
};

}  // namespace TavikCommon
