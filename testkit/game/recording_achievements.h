#pragma once
// A store provider that records what the achievements service reports, with definitions that give
// each listed level key its own subscription id ("ach_<key>"), for the tests of the service's callers.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "qn-common/Achievements/achievements_service.h"

namespace testkit {

class RecordingAchievementsProvider : public QNCommon::AchievementsPlatformProvider {
  public:
    std::vector<std::string> reported;
    int resets = 0;
    /// When set, each report answers at once with this result.
    bool answer = false;
    bool answerAtOnce = false;

    void Report(const std::string& id, const ReportCallback& callback) override {
        reported.push_back(id);
        if (answerAtOnce && callback) callback(answer);
    }
    void ResetAll() override { ++resets; }
};

/// Gives the service definitions for `keys` and a recording provider, which it returns.
inline std::shared_ptr<RecordingAchievementsProvider> RecordAchievements(
    QNCommon::AchievementsService& service, const std::vector<std::string>& keys) {
    auto* definitions = engine::Object::Create<QNCommon::AchievementsDefinitions>();
    for (const std::string& key : keys) {
        QNCommon::AchievementData data;
        data.plenvo = "ach_" + key;
        definitions->_data.Add(key, data);
    }
    service._achievementsDefinitions = engine::Ref<QNCommon::AchievementsDefinitions>(definitions);
    auto provider = std::make_shared<RecordingAchievementsProvider>();
    service.SetPlatformProvider(provider);
    return provider;
}

}  // namespace testkit
