/*
 * Checks the in-place vector helpers: adding without duplicates, removing the first match,
 * reversing, and walking by index. They are tried on plain values, on object references and on
 * packed bits. Removal keeps the order of the elements that remain.
 */
#include "game/foundation/util/list_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "testkit/test_world.h"

TEST(ListExtensions, AddUniqueAndRemoveNonAllocScanFromTheFront) {
    std::vector<int> list{3, 1, 3};
    ListExtensions::AddUnique(list, 1);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 3}));
    ListExtensions::AddUnique(list, 7);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 3, 7}));

    ListExtensions::RemoveNonAlloc(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 7}));  // the first 3 only
    ListExtensions::RemoveNonAlloc(list, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 3, 7}));
}

TEST(ListExtensions, RefsCompareByTheObjectTheyName) {
    testkit::TestWorld world;
    engine::GameObject* a = world.Create("A");
    engine::GameObject* b = world.Create("B");
    std::vector<engine::Ref<engine::GameObject>> registry;
    ListExtensions::AddUnique(registry, engine::Ref<engine::GameObject>(a));
    // A second reference built from the same object counts as a duplicate, so this call adds
    // nothing.
    ListExtensions::AddUnique(registry, engine::Ref<engine::GameObject>(a));
    ListExtensions::AddUnique(registry, engine::Ref<engine::GameObject>(b));
    ASSERT_EQ(registry.size(), 2u);
    ListExtensions::RemoveNonAlloc(registry, engine::Ref<engine::GameObject>(a));
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry[0].Get(), b);
}

TEST(ListExtensions, ReverseSwapsFromBothEnds) {
    const struct {
        std::vector<int> list, reversed;
    } cases[] = {
        {{}, {}}, {{5}, {5}}, {{1, 2}, {2, 1}}, {{1, 2, 3}, {3, 2, 1}}, {{1, 2, 3, 4}, {4, 3, 2, 1}}};
    // Each case is copied because the reversal changes its list and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.list.size());
        ListExtensions::Reverse_NoHeapAlloc(c.list);
        EXPECT_EQ(c.list, c.reversed);
    }
    // A vector<bool> hands out proxies, not bool references, so a swap through bool& would not
    // compile for it.
    std::vector<bool> bits{true, false, false};
    ListExtensions::Reverse_NoHeapAlloc(bits);
    EXPECT_EQ(bits, (std::vector<bool>{false, false, true}));
}

TEST(ListExtensions, IterateRereadsTheCountBeforeEachCall) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    // The item is taken by value because push_back may reallocate the list and leave a reference
    // dangling.
    ListExtensions::Iterate(list, [&](int item) {
        seen.push_back(item);
        // 1 appends 3, 2 appends 4 and 3 appends 5; 4 and 5 append nothing, which ends the walk.
        if (item < 4) list.push_back(item + 2);  // grows the list while it is walked
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}
