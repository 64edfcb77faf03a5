// Type registry: lookup by the names data uses, kinds, base chains, interfaces, enumerations,
// factories, generics and refused registrations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// A plain C++ interface that does not derive from Object, so a type implementing it needs a
// separate base to be an engine object.
class ITouchDriver {
  public:
    virtual ~ITouchDriver() = default;
    virtual bool Enabled() = 0;
};

// The pure virtual method keeps this class abstract, which the factory test relies on: nothing can
// construct it.
class Sensor : public Behaviour {
  public:
    virtual bool AreConditionsMet() = 0;
};

// The order of the bases matters. With the interface first, the Object part does not sit at the
// start of the class, which the cast test needs and asserts.
class TouchHex : public ITouchDriver, public Sensor {
  public:
    bool Enabled() override { return true; }
    bool AreConditionsMet() override { return false; }
    float radius = 1.0f;
};

// Lists its bases the other way round and is not a Sensor, so it shares only the interface and
// Behaviour's own bases with TouchHex.
class Lever : public Behaviour, public ITouchDriver {
  public:
    bool Enabled() override { return false; }
};

enum class TriggerAction { On = 0, Off = 1 };

struct PathStep {
    int face = 0;
};

// Registered without fields; the generics test needs only a C++ type to bind to the closed form.
struct StringIntMap {
    std::vector<std::string> _keys;
    std::vector<int> _values;
};

// Interfaces and bases come before the types that name them. TouchHex must stay ahead of Lever,
// because the implementers test expects that order.
void RegisterSampleTypes() {
    TypeRegistry::RegisterInterface<ITouchDriver>("ITouchDriver", "game");
    TypeRegistry::Register<Sensor>("GameLogic.Sensor", "game").Base<Behaviour>();
    TypeRegistry::Register<TouchHex>("TouchHex", "game")
        .Base<Sensor>()
        .Interface<ITouchDriver>()
        .Field("radius", &TouchHex::radius);
    TypeRegistry::Register<Lever>("Lever", "game").Base<Behaviour>().Interface<ITouchDriver>();
    // The dotted name is simply text given here. The C++ enumeration is not nested in any class,
    // so lookups by name follow the registration and not the C++ scope.
    TypeRegistry::RegisterEnum<TriggerAction>("GameLogic.BaseTrigger.TriggerAction", "game",
                                              {{"On", 0}, {"Off", 1}});
    TypeRegistry::Register<PathStep>("AStarPathfinder.PathStep", "game").Field("face", &PathStep::face);
}

class TypeRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from the built-in types alone, since registering the samples over earlier ones
        // would be refused.
        TypeRegistry::Reset();
        RegisterSampleTypes();
    }
    void TearDown() override { TypeRegistry::Reset(); }
    testkit::TestWorld world;
};

TEST_F(TypeRegistryTest, FindsByFullNameWithOrWithoutModule) {
    const TypeInfo* sensor = TypeRegistry::FindFor<Sensor>();
    ASSERT_NE(sensor, nullptr);
    // The short name is the part after the last dot, while the qualified name adds the module
    // after a comma.
    EXPECT_EQ(sensor->Name(), "Sensor");
    EXPECT_EQ(sensor->QualifiedName(), "GameLogic.Sensor, game");

    // The part after the first comma is the module. The space before it is optional, and anything
    // after a second comma is ignored.
    const char* names[] = {"GameLogic.Sensor", "GameLogic.Sensor, game", "GameLogic.Sensor,game",
                           "GameLogic.Sensor, game, more"};
    for (const char* name : names) EXPECT_EQ(TypeRegistry::Find(name), sensor) << name;

    // Built-in types are found by name although the fixture never registers them.
    EXPECT_EQ(TypeRegistry::Find("engine.Vector3, engine"), TypeRegistry::FindFor<Vector3>());
    EXPECT_EQ(TypeRegistry::Find("float"), TypeRegistry::FindFor<float>());
}

TEST_F(TypeRegistryTest, UnregisteredOrMisplacedNamesFindNothing) {
    // A short name without its prefix, a wrong module, a module with no type and a different
    // letter case all miss. Lookup gives null and does not guess at a near match.
    const char* names[] = {"GameLogic.Trigger", "Sensor", "GameLogic.Sensor, engine", "", ", game",
                           "gamelogic.sensor"};
    for (const char* name : names) EXPECT_EQ(TypeRegistry::Find(name), nullptr) << name;
    struct Unregistered {};
    // Asking by C++ type does not register the type as a side effect.
    EXPECT_EQ(TypeRegistry::FindFor<Unregistered>(), nullptr);
}

TEST_F(TypeRegistryTest, KindsAndBaseChainFollowTheCppTypes) {
    const TypeInfo* hex = TypeRegistry::FindFor<TouchHex>();
    const TypeInfo* sensor = TypeRegistry::FindFor<Sensor>();
    const TypeInfo* behaviour = TypeRegistry::FindFor<Behaviour>();
    const TypeInfo* component = TypeRegistry::FindFor<Component>();
    const TypeInfo* driver = TypeRegistry::FindFor<ITouchDriver>();
    EXPECT_EQ(hex->Kind(), TypeKind::Component);
    EXPECT_EQ(TypeRegistry::FindFor<GameObject>()->Kind(), TypeKind::Object);
    EXPECT_EQ(TypeRegistry::FindFor<PathStep>()->Kind(), TypeKind::Record);
    EXPECT_EQ(TypeRegistry::FindFor<int>()->Kind(), TypeKind::Value);
    EXPECT_EQ(driver->Kind(), TypeKind::Interface);

    EXPECT_EQ(hex->Base(), sensor);
    EXPECT_EQ(sensor->Base(), behaviour);
    EXPECT_EQ(behaviour->Base(), component);
    EXPECT_TRUE(hex->IsSubclassOf(*component));
    // IsSubclassOf is strict, so a type is not its own subclass, whereas IsAssignableFrom below
    // accepts the type itself.
    EXPECT_FALSE(hex->IsSubclassOf(*hex));
    EXPECT_FALSE(sensor->IsSubclassOf(*hex));
    EXPECT_TRUE(component->IsAssignableFrom(*hex));
    EXPECT_TRUE(hex->IsAssignableFrom(*hex));
    // Assignability also follows interfaces. Sensor fails the next check because only its subclass
    // TouchHex implements this one.
    EXPECT_TRUE(driver->IsAssignableFrom(*hex));
    EXPECT_FALSE(driver->IsAssignableFrom(*sensor));
}

TEST_F(TypeRegistryTest, ImplementersComeInRegistrationOrder) {
    const TypeInfo* driver = TypeRegistry::FindFor<ITouchDriver>();
    const std::vector<const TypeInfo*> expected{TypeRegistry::FindFor<TouchHex>(),
                                                TypeRegistry::FindFor<Lever>()};
    EXPECT_EQ(TypeRegistry::TypesImplementing(*driver), expected);

    // Implemented through a base counts too.
    class BigLever : public Lever {};
    // Only the base is named here. The interface is reached through Lever, and being registered
    // last puts this type at the end of the list.
    TypeRegistry::Register<BigLever>("BigLever", "game").Base<Lever>();
    EXPECT_EQ(TypeRegistry::TypesImplementing(*driver).back(), TypeRegistry::FindFor<BigLever>());
}

TEST_F(TypeRegistryTest, EnumValuesConvertBothWays) {
    const TypeInfo* action = TypeRegistry::Find("GameLogic.BaseTrigger.TriggerAction");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->IsEnum());
    ASSERT_EQ(action->EnumValues().size(), 2u);
    EXPECT_EQ(action->EnumValues()[1].name, "Off");
    EXPECT_EQ(action->EnumValueOf("Off"), 1);
    // Names are matched with their letter case, and a miss is an empty optional, so it cannot be
    // confused with the valid value 0.
    EXPECT_EQ(action->EnumValueOf("off"), std::nullopt);
    EXPECT_EQ(*action->EnumNameOf(0), "On");
    // The name comes back as a pointer so that a number without a declared name can be answered
    // with null.
    EXPECT_EQ(action->EnumNameOf(7), nullptr);
}

TEST_F(TypeRegistryTest, FactoriesMakeObjectsAndRecords) {
    Object* made = TypeRegistry::FindFor<TouchHex>()->NewObject();
    // The factory returns a plain Object pointer; the dynamic cast proves that the full TouchHex
    // was built behind it.
    ASSERT_NE(dynamic_cast<TouchHex*>(made), nullptr);
    // Behaviours made by a factory carry their per-type callback data, like AddComponent's.
    EXPECT_EQ(static_cast<TouchHex*>(made)->callbacks(), CallbackMaskOf<TouchHex>());
    GameObject* holder = world.Create("holder");
    // The factory makes the component on its own, and this step puts it on a GameObject, where
    // GetComponent then finds the same instance.
    holder->AttachComponent(static_cast<Component*>(made));
    EXPECT_EQ(holder->GetComponent<TouchHex>(), made);

    auto record = TypeRegistry::FindFor<PathStep>()->NewRecord();
    ASSERT_NE(record, nullptr);
    // The record comes back without its C++ type, so the caller must cast it to the type it was
    // registered for.
    EXPECT_EQ(static_cast<PathStep*>(record.get())->face, 0);

    // Abstract types and the engine's own object types have no factory.
    for (const TypeInfo* type : {TypeRegistry::FindFor<Sensor>(), TypeRegistry::FindFor<GameObject>(),
                                 TypeRegistry::FindFor<Transform>()}) {
        EXPECT_FALSE(type->CanCreate()) << type->FullName();
        // Calling the missing factory is allowed and gives null, so checking CanCreate first is
        // optional.
        EXPECT_EQ(type->NewObject(), nullptr);
    }
}

TEST_F(TypeRegistryTest, ObjectCastsFindTheTypesPartUnderMultipleBases) {
    GameObject* holder = world.Create("holder");
    TouchHex* hex = holder->AddComponent<TouchHex>();
    const TypeInfo* type = TypeRegistry::TypeOf(*hex);
    ASSERT_EQ(type, TypeRegistry::FindFor<TouchHex>());
    // TouchHex's Object part is not at its start (ITouchDriver comes first).
    ASSERT_NE(static_cast<void*>(static_cast<Object*>(hex)), static_cast<void*>(hex));
    // FromObject moves the pointer from the Object part to the start of the TouchHex. Field access
    // needs that start: reading radius relative to the Object part would use the wrong address.
    void* self = type->FromObject(hex);
    EXPECT_EQ(self, static_cast<void*>(hex));
    EXPECT_EQ(type->ToObject(self), static_cast<Object*>(hex));
    EXPECT_EQ(*type->FieldValue<float>(self, "radius"), 1.0f);
    // The field is a float, and asking for it as an int gives null instead of a conversion or a
    // misread value.
    EXPECT_EQ(type->FieldValue<int>(self, "radius"), nullptr);
    // Lever and TouchHex are unrelated classes, so the cast gives null and not an adjusted
    // pointer.
    EXPECT_EQ(TypeRegistry::FindFor<Lever>()->FromObject(hex), nullptr);
}

TEST_F(TypeRegistryTest, GenericClosuresAreFoundFromTheirDefinition) {
    // The 2 is the number of type arguments. The definition stands for the open form and has no
    // C++ type of its own; GenericOf below ties a concrete type to it.
    const TypeInfo& dictionary = TypeRegistry::RegisterGenericDefinition("SerializableDictionary", "game", 2);
    const TypeInfo* stringType = TypeRegistry::FindFor<std::string>();
    const TypeInfo* intType = TypeRegistry::FindFor<int>();
    TypeRegistry::Register<StringIntMap>("SerializableDictionary_string_int", "game")
        .GenericOf(&dictionary, {stringType, intType});

    const TypeInfo* closed = TypeRegistry::FindFor<StringIntMap>();
    EXPECT_TRUE(dictionary.IsGenericDefinition());
    EXPECT_TRUE(closed->IsGeneric());
    EXPECT_EQ(closed->GenericDefinition(), &dictionary);
    const TypeInfo* arguments[] = {stringType, intType};
    EXPECT_EQ(TypeRegistry::CloseGeneric(dictionary, arguments), closed);
    // The same two types in the other order name a different closed type. None was registered for
    // it, and CloseGeneric only finds closures, it does not create them.
    const TypeInfo* swapped[] = {intType, stringType};
    EXPECT_EQ(TypeRegistry::CloseGeneric(dictionary, swapped), nullptr);
}

TEST_F(TypeRegistryTest, SecondRegistrationIsRefusedWithAnErrorLine) {
    // Announced before the registration that logs the error.
    world.log().ExpectError("already registered");
    struct Other {
        int face = 0;
    };
    // Same names, another type: refused, and the chained builder calls do no harm.
    TypeRegistry::Register<Other>("AStarPathfinder.PathStep", "game").Field("face", &Other::face);
    EXPECT_EQ(TypeRegistry::FindFor<Other>(), nullptr);
    // The first owner keeps the name, so the refused registration has not replaced it.
    EXPECT_EQ(TypeRegistry::Find("AStarPathfinder.PathStep"), TypeRegistry::FindFor<PathStep>());
    // One line in all: the chained Field call on the refused builder adds no second one.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "already registered"), 1);
}

TEST_F(TypeRegistryTest, ResetKeepsOnlyTheBuiltins) {
    const std::size_t withSamples = TypeRegistry::All().size();
    TypeRegistry::Reset();
    EXPECT_EQ(TypeRegistry::Find("TouchHex"), nullptr);
    EXPECT_NE(TypeRegistry::Find("engine.Transform"), nullptr);
    RegisterSampleTypes();
    // An equal count shows that Reset removed every sample type and that registering them again
    // neither loses nor doubles one.
    EXPECT_EQ(TypeRegistry::All().size(), withSamples);
}

}  // namespace
