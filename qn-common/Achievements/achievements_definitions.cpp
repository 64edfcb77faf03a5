/*
 * Copies a level's entry out of the map, so the caller's value does not depend on the map
 * afterwards.
 */
#include "qn-common/Achievements/achievements_definitions.h"

namespace QNCommon {

std::optional<AchievementData> AchievementsDefinitions::GetAchievementDataForLevel(
    std::string_view levelName) const {
    if (_data.Count() == 0) return std::nullopt;
    AchievementData found;
    if (!_data.TryGetValue(std::string(levelName), found)) return std::nullopt;
    return found;
}

}  // namespace QNCommon
