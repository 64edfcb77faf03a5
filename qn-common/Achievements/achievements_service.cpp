#include "qn-common/Achievements/achievements_service.h"

#include "engine/core/game_object.h"
#include "tavik-common/core/Console/d.h"

namespace QNCommon {

void AchievementsService::Awake() {
    if (IsValid()) {
        // A copy from a later scene: the first one stays for the process.
        engine::Object::Destroy(gameObject());
        return;
    }
    Service::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AchievementsService::Unlock(std::string_view key, const UnlockCallback& callback) {
    if (_achievementsPlatform == nullptr || key.empty()) return;
    if (!_achievementsDefinitions) {
        // A provider without definitions is a scene set up wrongly, not an unlock to drop quietly.
        D::Error("Achievements", "No achievements definitions to look up", std::string(key), gameObject());
        return;
    }
    const auto data = _achievementsDefinitions->GetAchievementDataForLevel(key);
    if (!data.has_value()) return;
    const std::string id = GetAchievementIdForSKU(*data);
    if (id.empty()) return;
    _achievementsPlatform->Report(id, callback);
}

void AchievementsService::ResetAll() {
    if (_achievementsPlatform != nullptr) _achievementsPlatform->ResetAll();
}

std::string AchievementsService::GetAchievementIdForSKU(const AchievementData& achievementData) const {
    return achievementData.plenvo;
}

}  // namespace QNCommon
