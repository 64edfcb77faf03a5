#pragma once
// AchievementsPlatformProvider: where unlocks are reported, one per store. The game makes none, so
// unlocks go nowhere; a store's provider derives from this.

#include <functional>
#include <string>

namespace QNCommon {

class AchievementsPlatformProvider {
  public:
    /// Takes whether the achievement is now unlocked.
    using ReportCallback = std::function<void(bool unlocked)>;

    virtual ~AchievementsPlatformProvider() = default;
    /// The provider alone decides whether and when the callback runs.
    virtual void Report(const std::string& id, const ReportCallback& callback) = 0;
    virtual void ResetAll() = 0;
};

}  // namespace QNCommon
