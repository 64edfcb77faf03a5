/*
 * Takes the device, build and display facts when an object is made and lets callers append free
 * text lines afterwards. Both constructors run the same gathering step, and the frame rate lookup
 * is static, so other code can ask for the current value without building an object.
 */
#include "tavik-common/performance/performance_device_stats.h"

#include <cfenv>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "tavik-common/core/BuildPipeline/version_info.h"

namespace TavikCommon {

PerformanceDeviceStats::PerformanceDeviceStats() {
    GetGenericDeviceStats();
}

PerformanceDeviceStats::PerformanceDeviceStats(std::vector<std::string>&& strings) {
    GetGenericDeviceStats();
    additionalStrings = std::move(strings);
}

// Calling this again overwrites the facts with current ones and leaves additionalStrings alone.
void PerformanceDeviceStats::GetGenericDeviceStats() {
    deviceModel = engine::Application::GetDeviceModel();
    date = engine::Clock::LocalNowTicks();
    const engine::Ref<VersionInfo> versionInfo = VersionInfo::Current();
    // The application's own version stands in when there is no current version record.
    gameVersion = versionInfo ? versionInfo->version : engine::Application::GetVersion();
    const engine::Resolution resolution = engine::Screen::currentResolution();
    screenHeight = resolution.height;
    screenWidth = resolution.width;
    targetFrameRate = GetTargetFrameRate();
}

void PerformanceDeviceStats::AddAdditionalString(std::string text) {
    additionalStrings.push_back(std::move(text));
}

void PerformanceDeviceStats::AddAdditionalStrings(const std::vector<std::string>& texts) {
    additionalStrings.insert(additionalStrings.end(), texts.begin(), texts.end());
}

int PerformanceDeviceStats::GetTargetFrameRate() {
    const int target = engine::Application::GetTargetFrameRate();
    if (target > 0) return target;
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(engine::Screen::currentResolution().refreshRateRatio.value()));
}

}  // namespace TavikCommon
