/*
 * Checks the level map's look-ups and the switcher that depends on unlock state. The map tests
 * build small worlds of main and additional levels with overlapping paths and names, so that
 * search order decides the result. The switcher test runs a progress service through a scene start
 * before and after an unlock.
 */
#include "game/flow/map/level_map.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/map/scene_list_unlocked_object_switcher.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

TEST(LevelMap, MainLevelsAreSearchedBeforeAdditionalOnes) {
    textsound::World w;
    auto* map = w.Asset<LevelMap>();
    SceneList* main = w.MakeLevel("Main", {"s/Shared.json"});
    // The shared path is in both lists, so only the search order can decide which level is
    // returned.
    SceneList* extra = w.MakeLevel("Extra", {"s/Shared.json", "s/Extra.json"});
    map->SetAdditionalSceneLists({extra});
    // The additional lists are set first and the main ones hold a null entry, so neither the order
    // of setting nor a gap may affect the result.
    map->sceneLists = {nullptr, main};
    EXPECT_EQ(map->GetSceneListForPath("s/Shared.json"), main);
    EXPECT_EQ(map->GetSceneListForPath("s/Extra.json"), extra);
    EXPECT_EQ(map->GetSceneListForPath("s/Nowhere.json"), nullptr);
}

/// Main levels L1, L2 (three scenes), L3; additional levels X1 (which also lists L3's scene) and a
/// second asset named "L2"; a front end in no list.
struct Levels {
    // Members are initialised in declaration order, so the world must stay ahead of the map and
    // levels made from it.
    textsound::World w;
    LevelMap* map = w.Asset<LevelMap>("Map");
    SceneList* l1 = w.MakeLevel("L1", {"flow/L1.json"});
    SceneList* l2 = w.MakeLevel("L2", {"flow/L2a.json", "flow/L2b.json", "flow/L2c.json"});
    SceneList* l3 = w.MakeLevel("L3", {"flow/L3.json"});
    SceneList* x1 = w.MakeLevel("X1", {"flow/X1.json", "flow/L3.json"});
    SceneList* x2 = w.MakeLevel("L2", {"flow/X2.json"});

    Levels() {
        map->frontEnd = "flow/FrontEnd.json";
        map->sceneLists = {l1, l2, l3};
        map->SetAdditionalSceneLists({x1, x2});
    }
};

TEST(LevelMap, LookUpsByNameAndPath) {
    Levels s;
    const struct {
        const char* name;
        int number;
    } numbers[] = {{"L1", 1}, {"L3", 3}, {"X1", -1}, {"l1", -1}, {"", -1}};
    // Numbers count main levels from 1, so L3, the third, gives 3. An additional level, a name in
    // the wrong case and an empty name all give -1.
    for (const auto& c : numbers) EXPECT_EQ(s.map->GetSceneNumberFromName(c.name), c.number) << c.name;

    EXPECT_EQ(s.map->GetNextSceneList(s.l1), s.l2);
    EXPECT_EQ(s.map->GetNextSceneList(s.l3), nullptr) << "the last main level";
    EXPECT_EQ(s.map->GetNextSceneList(s.x1), nullptr) << "an additional level";

    EXPECT_EQ(s.map->GetSceneListForPath("flow/L3.json"), s.l3) << "main lists first";
    EXPECT_EQ(s.map->GetSceneListForPath("flow/FrontEnd.json"), nullptr);
    EXPECT_EQ(s.map->GetSceneListForPath("flow/X2.json"), s.x2);

    EXPECT_EQ(s.map->GetSceneListFromName("L2"), s.l2);
    EXPECT_EQ(s.map->GetSceneListFromName("X1"), s.x1);
    EXPECT_EQ(s.map->GetSceneListFromName("l2"), nullptr) << "names are case-sensitive";
    EXPECT_TRUE(s.map->IsPartOfMainGame(s.l2));
    EXPECT_FALSE(s.map->IsPartOfMainGame(s.x2)) << "the very asset counts, not its name";
}

TEST(SceneListUnlockedObjectSwitcher, ShowsExactlyOneObjectByTheLevelsUnlockStateAtSceneStart) {
    progress::World w;
    auto* progress = w.world.Spawn<PlayerProgressService>("GlobalComponents");
    // Each call makes a new switcher, because one decides only in its Start. The references are
    // set before Step, since Start reads them there.
    const auto startScene = [&] {
        auto* switcher = w.world.Spawn<SceneListUnlockedObjectSwitcher>("Switcher");
        switcher->_nextSceneList = w.l2;
        switcher->_unlocked = w.world.Create("Unlocked");
        switcher->_locked = w.world.Create("Locked");
        w.world.Step();
        return std::pair{switcher->_unlocked->activeSelf(), switcher->_locked->activeSelf()};
    };
    EXPECT_EQ(startScene(), (std::pair{false, true})) << "never unlocked";
    progress->UnlockLevel(w.l2);
    EXPECT_EQ(startScene(), (std::pair{true, false})) << "unlocked, on the scene's next start";
}

}  // namespace
