/*
 * Checks which level LevelMap returns for a scene path held by one level, by two or by none.
 */
#include "game/flow/level_map.h"

#include <gtest/gtest.h>

#include "testkit/game/text_and_sound_fixture.h"

namespace {

TEST(LevelMap, MainLevelsAreSearchedBeforeAdditionalOnes) {
    textsound::World w;
    auto* map = w.Asset<LevelMap>();
    SceneList* main = w.MakeLevel("Main", {"s/Shared.json"});
    SceneList* extra = w.MakeLevel("Extra", {"s/Shared.json", "s/Extra.json"});
    map->SetAdditionalSceneLists({extra});
    // The null slot ahead of main shows that empty entries are passed over, and the additional
    // list is set first so that order of assignment cannot decide the result.
    map->sceneLists = {nullptr, main};
    EXPECT_EQ(map->GetSceneListForPath("s/Shared.json"), main);
    EXPECT_EQ(map->GetSceneListForPath("s/Extra.json"), extra);
    EXPECT_EQ(map->GetSceneListForPath("s/Nowhere.json"), nullptr);
}

}  // namespace
