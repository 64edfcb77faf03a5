#pragma once
// AchievementsService: unlocks the achievement defined for a key (a scene-list name). Only the unlock is
// declared so far, recorded in order; the platform-services issue adds the providers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tavik-common/core/General/service.h"

class AchievementsService : public Service<AchievementsService> {
  public:
    using UnlockCallback = std::function<void(bool success)>;

    /// Nothing happens with an empty key.
    void Unlock(std::string_view key, const UnlockCallback& callback);

    /// The keys unlocked, in call order.
    const std::vector<std::string>& unlocked() const { return _unlocked; }

  private:
    std::vector<std::string> _unlocked;
};
