/*
 * Checks that a method reference survives being stored as JSON and loaded again. The fixture
 * registers a Toolbox type whose methods differ in binding, visibility and parameters, and most
 * cases send one of them through an ActionNode and compare the restored pointer with the
 * registered one. Others edit the stored JSON first, to show when restoring must yield no method
 * and when it must also log. Stored references name their types in the form SerializableType
 * writes, so both have to agree.
 */
#include "game/foundation/util/serializable_method_info.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/util/register_util_types.h"
#include "testkit/test_world.h"

namespace methodinfotest {

// Shared by every case in the process, so a case that counts calls has to reset it first.
int g_calls = 0;

// The methods cover static and instance binding and public and non-public visibility, and the two
// Fade overloads make a name alone ambiguous.
struct Toolbox {
    static void Ring() { ++g_calls; }
    static void Hush() {}
    static int Twice(int value) { return 2 * value; }
    void Fade(bool) {}
    void Fade(bool, int) {}
    void Guarded() {}
};

/// Reads the restored method in its own after-load notice, as the static-method action node does.
struct ActionNode : engine::ISerializationCallbackReceiver {
    SerializableMethodInfo method;
    // A copy taken during the node's own notice. It records what the node could see at that
    // moment, which the final state of the method field cannot show.
    const engine::MethodInfo* seenAfterLoad = nullptr;
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override { seenAfterLoad = method.methodInfo; }
};

}  // namespace methodinfotest

using namespace methodinfotest;
using engine::MethodInfo;
using engine::TypeInfo;
using engine::TypeRegistry;

namespace {

class SerializableMethodInfoTest : public testing::Test {
  protected:
    SerializableMethodInfoTest() {
        RegisterUtilTypes();
        using engine::Overload;
        // NonPublic applies to the method registered just before it, so it marks Hush and Guarded
        // here while Ring, Twice and the Fade overloads stay public. Moving a line in this chain
        // can change the flags the cases expect.
        toolbox = &TypeRegistry::Register<Toolbox>("Toolbox", "game")
                       .StaticMethod("Ring", &Toolbox::Ring)
                       .StaticMethod("Hush", &Toolbox::Hush)
                       .NonPublic()
                       .StaticMethod("Twice", &Toolbox::Twice, {"value"})
                       .Method("Fade", Overload<bool>(&Toolbox::Fade), {"instant"})
                       .Method("Fade", Overload<bool, int>(&Toolbox::Fade), {"instant", "frames"})
                       .Method("Guarded", &Toolbox::Guarded)
                       .NonPublic()
                       .Info();
        // Only the method field is registered, so seenAfterLoad is not part of the JSON and can be
        // set only by the notice.
        TypeRegistry::Register<ActionNode>("ActionNode", "game").Field("method", &ActionNode::method);
    }

    // Gives the address of the registered entry, which lets the cases compare methods by pointer.
    // The parameter count tells the two Fade overloads apart; null means that no declared method
    // fits.
    const MethodInfo* Method(const std::string& name, std::size_t parameterCount) const {
        for (const MethodInfo& method : toolbox->DeclaredMethods())
            if (method.Name() == name && method.Parameters().size() == parameterCount) return &method;
        return nullptr;
    }

    /// The stored form of a type reference, as it appears inside a stored method reference.
    static std::string TypeJson(const TypeInfo* type) { return engine::ToJson(SerializableType(type)); }

    /// Stores the reference in an action node as JSON and loads it into a fresh one.
    ActionNode RoundTrip(const MethodInfo* method) const {
        ActionNode node;
        node.method = SerializableMethodInfo(method);
        // A fresh node, so the restored pointer can only come from the JSON. The load is checked
        // with EXPECT because ASSERT cannot be used in a function that returns a value.
        ActionNode loaded;
        EXPECT_TRUE(engine::FromJson(loaded, engine::ToJson(node)));
        return loaded;
    }

    testkit::TestWorld world;
    const TypeInfo* toolbox = nullptr;
};

}  // namespace

TEST_F(SerializableMethodInfoTest, StoresFlagsFromVisibilityAndBindingAndFindsTheMethodAgain) {
    // The flags are sums: instance adds 4, static 8, public 16 and non-public 32. Hush is
    // therefore 8 + 32 = 40, and a public instance method is 4 + 16 = 20.
    const struct {
        const char* name;
        std::size_t parameterCount;
        std::int32_t flags;
    } cases[] = {
        {"Hush", 0, 40},     // non-public static
        {"Ring", 0, 24},     // public static
        {"Fade", 1, 20},     // public instance
        {"Guarded", 0, 36},  // non-public instance: found again, not lost under "public"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MethodInfo* method = Method(c.name, c.parameterCount);
        ASSERT_NE(method, nullptr);
        SerializableMethodInfo stored(method);
        // Called by hand, as saving would do, so that the stored fields can be inspected directly
        // without going through JSON.
        stored.OnBeforeSerialize();
        EXPECT_EQ(stored.flags, c.flags);
        EXPECT_EQ(stored.methodName, c.name);
        ASSERT_TRUE(stored.type.has_value());
        EXPECT_EQ(stored.type->type, toolbox);
        EXPECT_EQ(RoundTrip(method).method.methodInfo, method);
    }
}

TEST_F(SerializableMethodInfoTest, AMethodWithoutParametersStoresNoList) {
    const MethodInfo* ring = Method("Ring", 0);
    ActionNode node;
    node.method = SerializableMethodInfo(ring);
    const std::string json = engine::ToJson(node);
    // The absent list must be written as null, not as an empty list; this text is part of the
    // stored format.
    EXPECT_NE(json.find(R"("methodName":"Ring","parameters":null,"flags":24)"), std::string::npos) << json;

    ActionNode loaded;
    ASSERT_TRUE(engine::FromJson(loaded, json));
    ASSERT_EQ(loaded.method.methodInfo, ring);
    g_calls = 0;
    // Ring is static and takes nothing, so it is invoked with a null target and an empty argument
    // span. The counter shows that the restored entry really reaches Ring.
    EXPECT_TRUE(loaded.method.methodInfo->Invoke(nullptr, std::span<const engine::Value>()));
    EXPECT_EQ(g_calls, 1);
}

TEST_F(SerializableMethodInfoTest, ParameterTypesPickTheOverloadExactly) {
    const MethodInfo* twoParameters = Method("Fade", 2);
    // Both overloads share name and flags, so only the stored parameter list can lead back to the
    // one with two parameters.
    const ActionNode loaded = RoundTrip(twoParameters);
    EXPECT_EQ(loaded.method.methodInfo, twoParameters);
    ASSERT_TRUE(loaded.method.parameters.has_value());
    EXPECT_EQ(loaded.method.parameters->size(), 2u);
    // Twice(21) must return 42, which shows that a restored method with a parameter is also
    // callable, not merely equal.
    EXPECT_EQ(RoundTrip(Method("Twice", 1))
                  .method.methodInfo->Invoke(nullptr, {engine::Value(21)})
                  .value.ToString(),
              "42");
}

TEST_F(SerializableMethodInfoTest, RestorationRunsInnermostFirst) {
    const MethodInfo* twice = Method("Twice", 1);
    // The nested reference has to resolve its method before the node's own notice runs. In the
    // opposite order the node would copy the pointer before it was restored, and seenAfterLoad
    // would not equal Twice.
    const ActionNode loaded = RoundTrip(twice);
    EXPECT_EQ(loaded.seenAfterLoad, twice);
}

TEST_F(SerializableMethodInfoTest, AChangedSignatureGivesNoMethodSilently) {
    ActionNode node;
    node.method = SerializableMethodInfo(Method("Fade", 1));
    const std::string stored = engine::ToJson(node);
    // Each edit makes the stored reference to Fade(bool) match nothing in Toolbox: no Fade takes a
    // single int32, none is static, none is without parameters, and nothing is called Fading.
    const struct {
        const char* name;
        std::string from, to;
    } cases[] = {
        {"the parameter changed type", TypeJson(TypeRegistry::FindFor<bool>()),
         TypeJson(TypeRegistry::FindFor<std::int32_t>())},
        {"it became static", R"("flags":20)", R"("flags":24)"},
        {"it lost its parameters", "\"parameters\":[" + TypeJson(TypeRegistry::FindFor<bool>()) + "]",
         R"("parameters":null)"},
        {"it was renamed", R"("Fade")", R"("Fading")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = stored;
        const std::size_t at = json.find(c.from);
        // Guards the edit itself: if the stored format changes and the text is no longer there,
        // the case fails here with the JSON shown instead of throwing from replace.
        ASSERT_NE(at, std::string::npos) << json;
        json.replace(at, c.from.size(), c.to);
        ActionNode loaded;
        ASSERT_TRUE(engine::FromJson(loaded, json));
        EXPECT_EQ(loaded.method.methodInfo, nullptr);
    }
    // Counted after the loop, so it covers all four cases: a signature that no longer matches is
    // not an error, unlike a type that cannot be found.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

TEST_F(SerializableMethodInfoTest, AnUnknownDeclaringTypeIsReportedByItsTypeReference) {
    world.log().ExpectError("Can't find type; 'Retired, game'");
    ActionNode node;
    node.method = SerializableMethodInfo(Method("Ring", 0));
    std::string json = engine::ToJson(node);
    const std::string toolboxJson = TypeJson(toolbox);
    engine::ByteWriter writer;
    // Builds by hand the bytes of a reference to a type that was never registered: 0 for no
    // generic arguments, then the length-prefixed name.
    writer.WriteByte(0);
    writer.WriteString("Retired, game");
    std::string retiredJson = R"({"data":[)";
    for (std::uint8_t byte : writer.Bytes()) retiredJson += std::to_string(byte) + ",";
    // Each byte was followed by a comma, so the last comma turns into the closing bracket. The
    // leading 0 guarantees that there is one.
    retiredJson.back() = ']';
    retiredJson += "}";
    json.replace(json.find(toolboxJson), toolboxJson.size(), retiredJson);

    ActionNode loaded;
    ASSERT_TRUE(engine::FromJson(loaded, json));
    EXPECT_EQ(loaded.method.methodInfo, nullptr);
    // Exactly one error: the type reference reports the failure, and the method reference built on
    // it must not add a second.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}
