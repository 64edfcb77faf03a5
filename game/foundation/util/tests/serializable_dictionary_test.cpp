// Both copies of the serialisable map, the game's and the shared library's, behave the same for every
// operation they share; each case runs over both.
#include "game/foundation/util/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/reflect/json_record.h"
#include "game/foundation/util/register_util_types.h"
#include "tavik-common/core/General/serializable_dictionary.h"
#include "tavik-common/core/register_tavik_core_utilities.h"
#include "testkit/test_world.h"

namespace {

// Both structs use the same alias names, so a case written once against TypeParam::StringInt and
// its siblings compiles for either copy.
struct GameCopy {
    using StringInt = SerializableDictionary_string_int;
    using StringBool = SerializableDictionary_string_bool;
    using StringString = SerializableDictionary_string_string;
};
struct SharedCopy {
    using StringInt = TavikCommon::SerializableDictionary_string_int;
    using StringBool = TavikCommon::SerializableDictionary_string_bool;
    using StringString = TavikCommon::SerializableDictionary_string_string;
};

// The test framework builds a new fixture for each case, so both registration calls run many times
// in one process and have to tolerate repeats.
template <class Copy>
class SerializableDictionaryTest : public testing::Test {
  protected:
    SerializableDictionaryTest() {
        RegisterUtilTypes();
        TavikCommon::RegisterCoreUtilityTypes();
    }
    testkit::TestWorld world;
};

struct CopyNames {
    template <class Copy>
    static std::string GetName(int) {
        return std::is_same_v<Copy, GameCopy> ? "Game" : "Shared";
    }
};
using Copies = testing::Types<GameCopy, SharedCopy>;
TYPED_TEST_SUITE(SerializableDictionaryTest, Copies, CopyNames);

// Reads the keys by position rather than by lookup, so the result shows the stored order and would
// also show duplicates.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (int i = 0; i < map.Count(); ++i) keys.push_back(map.GetKey(i));
    return keys;
}

}  // namespace

TYPED_TEST(SerializableDictionaryTest, WritesKeepFirstInsertionOrder) {
    typename TypeParam::StringInt map;
    map.Set("b", 1);
    map.Set("a", 2);
    // Overwriting "b" must reuse position 0. The lists go from b=1, a=2 to b=3, a=2, so position 1
    // still holds 2 afterwards.
    map.Set("b", 3);
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(map["b"], 3);
    EXPECT_EQ(map.GetValue(1), 2);

    map.Add("a", 9);  // replaces, no error
    EXPECT_EQ(map["a"], 9);
    EXPECT_EQ(map.Count(), 2);
    // The value 2 belonged to "a" alone, so replacing it with 9 must leave no trace of it in the
    // value list.
    EXPECT_TRUE(map.ContainsValue(9));
    EXPECT_FALSE(map.ContainsValue(2));

    map.Clear();
    // After Clear the next key has to start again at position 0; positions remembered from before
    // would put "c" elsewhere.
    map.Set("c", 5);
    EXPECT_EQ(map.GetKey(0), "c");
    EXPECT_EQ(map.Count(), 1);
}

TYPED_TEST(SerializableDictionaryTest, MissingKeysReadTheDefault) {
    typename TypeParam::StringBool flags;
    flags.Set("on", true);
    // Starts as true so that the false seen after the failed lookup proves the output was
    // overwritten with the default, not left alone.
    bool value = true;
    EXPECT_FALSE(flags.TryGetValue("off", value));
    EXPECT_FALSE(value);
    EXPECT_TRUE(flags.TryGetValue("on", value));
    EXPECT_TRUE(value);

    typename TypeParam::StringString texts;
    // Unlike std::map, reading an absent key through the brackets must not insert it, which the
    // ContainsKey check confirms.
    EXPECT_EQ(texts["absent"], "");
    EXPECT_FALSE(texts.ContainsKey("absent"));
}

TYPED_TEST(SerializableDictionaryTest, PositionsOutsideTheListsGiveTheDefaultWithAnErrorLine) {
    // One expected text covers both bad reads: index 1 is just past the single entry and -1 lies
    // before it. Each logs its own error, hence the count of 2.
    this->world.log().ExpectError("was given the index");
    typename TypeParam::StringInt map;
    map.Set("a", 4);
    EXPECT_EQ(map.GetValue(1), 0);
    EXPECT_EQ(map.GetKey(-1), "");
    EXPECT_EQ(this->world.log().Count(engine::LogLevel::Error), 2);
}

TYPED_TEST(SerializableDictionaryTest, JsonHoldsExactlyTheTwoLists) {
    typename TypeParam::StringInt map;
    map.Set("b", 1);
    map.Set("a", 2);
    const std::string json = engine::ToJson(map);
    // Comparing the whole string pins the field names, their order and the absence of any further
    // field, so changing any of these breaks data already stored.
    EXPECT_EQ(json, R"({"_keys":["b","a"],"_values":[1,2]})");

    typename TypeParam::StringInt loaded;
    ASSERT_TRUE(engine::FromJson(loaded, json));
    EXPECT_EQ(KeysOf(loaded), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(loaded["a"], 2);
}

TYPED_TEST(SerializableDictionaryTest, LoadedDuplicateKeysAnswerWithTheFirst) {
    typename TypeParam::StringInt map;
    // Duplicates survive loading and are counted, giving 3 entries. Lookup and Set both use the
    // first "x", so position 0 goes from 1 to 7 while the second "x" at position 2 keeps 3.
    ASSERT_TRUE(engine::FromJson(map, R"({"_keys":["x","y","x"],"_values":[1,2,3]})"));
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(map["x"], 1);
    map.Set("x", 7);
    EXPECT_EQ(map.GetValue(0), 7);
    EXPECT_EQ(map.GetValue(2), 3);
}

TYPED_TEST(SerializableDictionaryTest, LoadedListsOfDifferentLengthsAreAligned) {
    typename TypeParam::StringInt fewValues;
    // Three keys with one value are padded to the values 1, 0, 0 with a single warning. The new
    // key "d" then gets position 3 in both lists, which is why GetValue(3) is 4.
    ASSERT_TRUE(engine::FromJson(fewValues, R"({"_keys":["a","b","c"],"_values":[1]})"));
    EXPECT_EQ(this->world.log().Count(engine::LogLevel::Warning, "keys without a value read the default"), 1);
    EXPECT_EQ(fewValues["a"], 1);
    EXPECT_EQ(fewValues["c"], 0);
    EXPECT_TRUE(fewValues.ContainsKey("c"));
    fewValues.Set("d", 4);
    EXPECT_EQ(fewValues.GetValue(3), 4);

    typename TypeParam::StringInt fewKeys;
    // Here the values outnumber the keys, so 2 and 3 are dropped on load. Had they stayed, "b"
    // would be key 1 but its 5 would be appended at position 3.
    ASSERT_TRUE(engine::FromJson(fewKeys, R"({"_keys":["a"],"_values":[1,2,3]})"));
    fewKeys.Set("b", 5);
    EXPECT_EQ(fewKeys["b"], 5);  // lands at its own position, not after the stray values
    EXPECT_EQ(engine::ToJson(fewKeys), R"({"_keys":["a","b"],"_values":[1,5]})");
}

TYPED_TEST(SerializableDictionaryTest, UnalignedListsNeverReadPastTheirEnd) {
    // Read without the after-load notice, as a copy that skips it would be.
    typename TypeParam::StringInt map;
    engine::JsonReadOptions options;
    options.notifyAfterLoad = false;
    ASSERT_TRUE(engine::FromJson(map, R"({"_keys":["a","b"],"_values":[]})", options));
    // The key "b" exists at position 1 but the value list is empty. The lookup must still report
    // the key as found and replace -1 with the default 0.
    int value = -1;
    EXPECT_TRUE(map.TryGetValue("b", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(map.GetValue(1), 0);
    // Writing "b" has to grow the value list up to position 1 first, giving 0, 6. Then "c" lands
    // at position 2 with 8, and "a" reads the 0 that filled the gap.
    map.Set("b", 6);
    map.Set("c", 8);
    EXPECT_EQ(map["b"], 6);
    EXPECT_EQ(map["c"], 8);
    EXPECT_EQ(map["a"], 0);
}
