#pragma once
// AchievementsDefinitions: the achievement of each level (data asset), keyed by the level key, the
// name of a scene list.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/scriptable_object.h"
#include "qn-common/Achievements/achievement_data.h"
#include "tavik-common/core/General/serializable_dictionary.h"

namespace QNCommon {

class SerializableDictionary_string_achievement
    : public TavikCommon::SerializableDictionary<std::string, AchievementData> {};

class AchievementsDefinitions : public engine::ScriptableObject {
  public:
    SerializableDictionary_string_achievement _data;

    /// The level's entry; nothing when the map is empty or has no entry for it.
    std::optional<AchievementData> GetAchievementDataForLevel(std::string_view levelName) const;
};

}  // namespace QNCommon
