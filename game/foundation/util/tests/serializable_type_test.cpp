/*
 * Pins the byte form in which a type reference is stored and how reading it fails. A type is
 * written as its number of generic arguments, its length-prefixed name and then each argument in
 * the same form, while a lone 255 stands for no type. The fixture registers one plain type and two
 * generic closures, one nested in the other. The cases compare the written data with bytes built
 * by hand, feed in damaged data, and finally go through JSON.
 */
#include "game/foundation/util/serializable_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/util/register_util_types.h"
#include "testkit/test_world.h"

namespace serializabletypetest {
// These empty structs only supply distinct C++ types to register; the generic names and arguments
// come from the registration, not from templates.
struct Lever {};
struct LongNamed {};
struct BoxOfInt {};
struct PairOfStringAndBox {};
struct Holder {
    SerializableType held;
};
}  // namespace serializabletypetest

using namespace serializabletypetest;
using engine::TypeInfo;
using engine::TypeRegistry;

namespace {

/// The stored form of a name: its length prefix, then its bytes.
void AppendName(std::vector<std::int32_t>& data, const std::string& name) {
    // Uses the engine's own writer for the prefix and widens each byte to a list element. "Lever,
    // game" becomes 11 followed by its 11 characters.
    engine::ByteWriter writer;
    writer.WriteString(name);
    data.insert(data.end(), writer.Bytes().begin(), writer.Bytes().end());
}

class SerializableTypeTest : public testing::Test {
  protected:
    SerializableTypeTest() {
        RegisterUtilTypes();
        lever = &TypeRegistry::Register<Lever>("Lever", "game").Info();
        // Order matters here: the definitions come before the types closed over them, and
        // Box<int32> comes before the Pair that takes it as an argument.
        box = &TypeRegistry::RegisterGenericDefinition("Box", "game", 1);
        pair = &TypeRegistry::RegisterGenericDefinition("Pair", "game", 2);
        boxOfInt = &TypeRegistry::Register<BoxOfInt>("Box<int32>", "game")
                        .GenericOf(box, {TypeRegistry::FindFor<std::int32_t>()})
                        .Info();
        nested = &TypeRegistry::Register<PairOfStringAndBox>("Pair<string;Box<int32>>", "game")
                      .GenericOf(pair, {TypeRegistry::FindFor<std::string>(), boxOfInt})
                      .Info();
    }

    testkit::TestWorld world;
    const TypeInfo* lever;
    const TypeInfo* box;
    const TypeInfo* pair;
    const TypeInfo* boxOfInt;
    const TypeInfo* nested;
};

}  // namespace

TEST_F(SerializableTypeTest, StoresTypesInTheirByteForm) {
    std::vector<std::int32_t> plain{0};
    AppendName(plain, "Lever, game");

    // Two arguments, the second itself generic with one.
    std::vector<std::int32_t> generic{2};
    // Depth first, each argument complete before the next: Pair announces two, string has none of
    // its own, Box announces one, and int32 closes the list.
    AppendName(generic, "Pair, game");
    generic.push_back(0);
    AppendName(generic, "string, engine");
    generic.push_back(1);
    AppendName(generic, "Box, game");
    generic.push_back(0);
    AppendName(generic, "int32, engine");

    const struct {
        const char* name;
        const TypeInfo* type;
        std::vector<std::int32_t> data;
    } cases[] = {
        {"no type", nullptr, {255}},
        {"a plain type", lever, plain},
        {"a nested generic", nested, generic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SerializableType stored(c.type);
        stored.OnBeforeSerialize();
        EXPECT_EQ(stored.data, c.data);

        SerializableType loaded;
        // Starts out holding a type, so the "no type" case proves that loading 255 clears the
        // reference rather than leaving it as it was.
        loaded.type = lever;
        loaded.data = stored.data;
        loaded.OnAfterDeserialize();
        EXPECT_EQ(loaded.type, c.type);
    }
}

TEST_F(SerializableTypeTest, ANameOf200BytesTakesATwoBytePrefix) {
    // The qualified name adds ", game", 6 characters, so 194 letters give exactly 200 bytes.
    const std::string fullName(200 - std::string(", game").size(), 'N');
    const TypeInfo& type = TypeRegistry::Register<LongNamed>(fullName, "game").Info();
    ASSERT_EQ(type.QualifiedName().size(), 200u);
    const std::vector<std::int32_t> data = SerializableType::ToData(&type);
    // The prefix carries seven bits per byte, low bits first, with 128 added while more follow.
    // 200 is 1 * 128 + 72, so the bytes are 72 + 128 = 200 and then 1. With the argument count in
    // front and the name behind, that makes 203 elements.
    ASSERT_EQ(data.size(), 1u + 2u + 200u);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[1], 200);
    EXPECT_EQ(data[2], 1);
    EXPECT_EQ(SerializableType::FromData(data).type, &type);
}

TEST_F(SerializableTypeTest, CorruptDataIsAnErrorNeverACrash) {
    std::vector<std::int32_t> unknown{0};
    AppendName(unknown, "Nope, game");
    std::vector<std::int32_t> unclosed{1};  // no closure of Box over Lever is registered
    AppendName(unclosed, "Box, game");
    unclosed.push_back(0);
    AppendName(unclosed, "Lever, game");
    std::vector<std::int32_t> tooDeep;
    // The inclusive bound writes one level more than allowed: with a limit of 32 there are 33 Box
    // entries, each announcing one argument. The 255 added afterwards ends the chain properly, so
    // depth is the only thing wrong with it.
    for (int i = 0; i <= SerializableType::kMaxNestingDepth; ++i) {
        tooDeep.push_back(1);
        AppendName(tooDeep, "Box, game");
    }
    tooDeep.push_back(255);

    // The literal rows break one rule each. "cut inside the name" promises 11 bytes and has 2;
    // "cut before the arguments" has the full 9-byte name but not its one argument. The fifth
    // length byte 0x7F sets bits above the 32nd, and 0x81, 0x40 decodes to 1 + 64 * 128 = 8193.
    const struct {
        const char* name;
        std::vector<std::int32_t> data;
        const char* error;
    } cases[] = {
        {"an unknown name", unknown, "Can't find type; 'Nope, game'"},
        {"a closure nobody registered", unclosed, "Can't find type; 'Box, game' closed over 'Lever'"},
        {"empty", {}, "Type data cannot be read"},
        {"cut inside the name", {0, 11, 'L', 'e'}, "Type data cannot be read"},
        {"cut before the arguments",
         {1, 9, 'B', 'o', 'x', ',', ' ', 'g', 'a', 'm', 'e'},
         "Type data cannot be read"},
        {"a length past 32 bits", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "Type data cannot be read"},
        {"a name longer than any", {0, 0x81, 0x40}, "a name of 8193 bytes"},
        {"nesting without end", tooDeep, "deeper than 32 levels"},
        {"a value that is not a byte", {0, 300}, "holds 300 at position 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SerializableType::ReadResult result = SerializableType::FromData(c.data);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // A failed read hands back no partial type, so a caller has to look at ok() to tell it
        // from a stored "no type", which is also null.
        EXPECT_EQ(result.type, nullptr);
    }
}

TEST_F(SerializableTypeTest, AFailedLoadLogsAndKeepsThePreviousType) {
    world.log().ExpectError("Can't find type; 'Gone, game'");
    SerializableType loaded;
    // A type is set beforehand because FromData gives null on failure; the load must not copy that
    // null over the reference, whereas a stored 255 does clear it.
    loaded.type = lever;
    loaded.data = {0};
    AppendName(loaded.data, "Gone, game");
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.type, lever);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST_F(SerializableTypeTest, RoundTripsThroughJsonFields) {
    TypeRegistry::Register<Holder>("SerializableTypeHolder", "game").Field("held", &Holder::held);
    Holder holder;
    // Only the live type is set; filling the data list is left to the notice that runs before
    // saving.
    holder.held.type = boxOfInt;
    const std::string json = engine::ToJson(holder);

    Holder loaded;
    ASSERT_TRUE(engine::FromJson(loaded, json));
    EXPECT_EQ(loaded.held.type, boxOfInt);
    EXPECT_EQ(loaded.held.data, holder.held.data);
    EXPECT_EQ(json.find("\"type\""), std::string::npos);  // the live reference is not stored
}
