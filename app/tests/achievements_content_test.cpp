// The shipped achievement definitions: each level of the sample's level map, looked up by its scene
// list's name as the progress service awards it, has the subscription service's achievement.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/host.h"
#include "engine/assets/resources.h"
#include "engine/io/path.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "qn-common/Achievements/achievements_definitions.h"
#include "testkit/test_world.h"

namespace {

std::string ResourcesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "resources");
}

TEST(AchievementsContent, EveryLevelOfTheSampleMapHasItsSubscriptionAchievement) {
    testkit::TestWorld world;
    app::RegisterHostTypes();
    engine::Resources::SetRoot(ResourcesFolder());
    const auto* definitions =
        engine::Resources::Load<QNCommon::AchievementsDefinitions>("Achievements/SampleAchievements");
    ASSERT_NE(definitions, nullptr);
    const auto* map = engine::Resources::Load<LevelMap>("Levels/SampleLevelMap");
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->sceneLists.empty());
    for (const auto& list : map->sceneLists) {
        ASSERT_NE(list.Get(), nullptr);
        const auto data = definitions->GetAchievementDataForLevel(list->name);
        ASSERT_TRUE(data.has_value()) << list->name;
        EXPECT_FALSE(data->plenvo.empty()) << list->name;
    }
    EXPECT_EQ(definitions->GetAchievementDataForLevel("L1")->plenvo, "ACH_SAMPLE_LEVEL_COMPLETE");
}

}  // namespace
