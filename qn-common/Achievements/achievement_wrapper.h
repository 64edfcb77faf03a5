#pragma once
// AchievementWrapper: an empty achievements facade kept for the stores that would fill it in; every
// operation does nothing.

#include <functional>
#include <string_view>

#include "tavik-common/core/General/singleton.h"

namespace QNCommon {

class AchievementWrapper : public TavikCommon::Singleton<AchievementWrapper> {
  public:
    void Init() {}
    void UnlockAchievement(std::string_view achievementID, double progress,
                           const std::function<void(bool)>& callback) {}
    void ResetAllStats() {}
};

}  // namespace QNCommon
