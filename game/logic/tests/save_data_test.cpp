/*
 * Checks that an object's path runs from the root down, separated by slashes.
 */
#include "game/logic/save_data.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "testkit/test_world.h"

TEST(SaveData, ObjectPathJoinsTheNamesFromTheRoot) {
    testkit::TestWorld world;
    engine::GameObject* a = world.Create("A");
    engine::GameObject* b = world.Create("B", a);
    engine::GameObject* c = world.Create("C", b);
    EXPECT_EQ(GameLogic::SaveData::GetObjectPath(c), "A/B/C");
    EXPECT_EQ(GameLogic::SaveData::GetObjectPath(a), "A");

    // No object yields an empty path, and the error must be logged too.
    world.log().ExpectError("GetObjectPath was given no object");
    EXPECT_EQ(GameLogic::SaveData::GetObjectPath(nullptr), "");
}
