// The operations only the shared library's copy has; the shared ones are tested over both copies in
// game/foundation/util/tests/serializable_dictionary_test.cpp.
#include "tavik-common/core/General/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/test_world.h"

using TavikCommon::SerializableDictionary;

namespace {

// Set appends new keys, so keys and values come out in this order.
SerializableDictionary<std::string, int> ThreeEntries() {
    SerializableDictionary<std::string, int> map;
    map.Set("a", 10);
    map.Set("b", 20);
    map.Set("c", 30);
    return map;
}

}  // namespace

TEST(SharedSerializableDictionary, RemoveKeepsTheOrderOfTheRest) {
    auto map = ThreeEntries();
    map.Remove("b");
    EXPECT_EQ(map.GetKeys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(map["a"], 10);
    EXPECT_EQ(map["c"], 30);
    // GetValue takes a position, not a key: c moves up from 2 to 1 once b is gone.
    EXPECT_EQ(map.GetValue(1), 30);

    map.Remove("absent");
    // An unknown key is ignored and changes neither the count nor the order.
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetValue(0), 10);
}

TEST(SharedSerializableDictionary, GetKeysIsASnapshot) {
    auto map = ThreeEntries();
    const std::vector<std::string> keys = map.GetKeys();
    map.Remove("a");
    map.Set("d", 40);
    // A copy lets callers change the map while they go through its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SharedSerializableDictionary, EnumerationWalksTheValuesOnlyAndCannotRestart) {
    testkit::TestWorld world;
    world.log().ExpectError("cannot be restarted");
    auto map = ThreeEntries();
    auto walk = map.GetEnumerator();
    std::vector<int> seen;
    while (walk.MoveNext()) seen.push_back(walk.Current());
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(walk.MoveNext());

    // Reset logs an error and does not rewind: the walk stays at its end.
    walk.Reset();
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);

    auto disposed = map.GetEnumerator();
    ASSERT_TRUE(disposed.MoveNext());
    // Two values are still ahead, so the end reported next comes from Dispose and not from running
    // out.
    disposed.Dispose();
    EXPECT_FALSE(disposed.MoveNext());
}
