#pragma once
// AchievementsService: reports the achievement defined for a level key (a scene-list name) to the
// store's provider. The first service lives for the process; a later copy removes its own object in
// its set-up step. The game sets no provider, so unlocks are dropped; the lookup and its guards stand
// so that a store's provider can be plugged in.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "qn-common/Achievements/achievement_data.h"
#include "qn-common/Achievements/achievements_definitions.h"
#include "qn-common/Achievements/achievements_platform_provider.h"
#include "tavik-common/core/General/service.h"

namespace QNCommon {

class AchievementsService : public Service<AchievementsService> {
  public:
    using UnlockCallback = AchievementsPlatformProvider::ReportCallback;

    engine::Ref<AchievementsDefinitions> _achievementsDefinitions;

    void Awake() override;

    /// Reports the key's store id to the provider with the callback. Dropped silently without a
    /// provider, with an empty key, without a definition or with an empty id; only the provider ever
    /// calls the callback.
    void Unlock(std::string_view key, const UnlockCallback& callback);
    void ResetAll();
    std::string GetAchievementIdForSKU(const AchievementData& achievementData) const;
    /// No store provider is made here.
    void CreateProvider() {}

    /// Plugs in a store's provider (nothing in the game does).
    void SetPlatformProvider(std::shared_ptr<AchievementsPlatformProvider> provider) {
        _achievementsPlatform = std::move(provider);
    }

  private:
    std::shared_ptr<AchievementsPlatformProvider> _achievementsPlatform;
};

}  // namespace QNCommon
