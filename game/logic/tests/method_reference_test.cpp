// Method references by name: argument slots, type look-up, resolution with the defaults of newer
// overloads, and the label helpers of the authoring tool.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/live_refs.h"
#include "engine/reflect/method_info.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/texture_2d.h"
#include "game/boot/game_types.h"
#include "game/foundation/services/registration.h"
#include "game/logic/method_serializer.h"
#include "game/logic/parameter_value.h"
#include "game/logic/reflection_utils.h"
#include "game/logic/string_utils.h"
#include "game/logic/time_utils.h"
#include "testkit/game/logic_scene.h"

namespace {

using GameLogic::MethodSerializer;
using GameLogic::ParameterValue;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A missing type is
// therefore reported with its name and the null is still handed back.
const engine::TypeInfo* TypeNamed(std::string_view name) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    EXPECT_NE(type, nullptr) << name;
    return type;
}

/// A class whose Foo gained a parameter with a default since a reference to Foo(int) was stored.
class Upgraded : public engine::Behaviour {
  public:
    std::vector<std::string> calls;
    // Writes both arguments into one string, so 3 and 2.5 give "3/2.500000" and a test can see
    // exactly what the call received.
    void Foo(int count, float scale) { calls.push_back(std::to_string(count) + "/" + std::to_string(scale)); }
};

/// Foo(int = 1) comes first in class order; Foo() is the exact match for no arguments.
class Overloads : public engine::Behaviour {
  public:
    std::string called;
    // Registered under the name "Foo" like the method below, so by name the type has two overloads
    // although the C++ names differ.
    void FooWithCount(int) { called = "Foo(int)"; }
    void Foo() { called = "Foo()"; }
};

struct MethodReferenceScene : logictest::LogicScene {
    MethodReferenceScene() {
        RegisterGameTypes();
        RegisterComponent<Upgraded>("GameLogicTest.Upgraded", [](auto& t) {
            // One default for two parameters belongs to the last one: scale gets 2.5 and count
            // must still be supplied.
            t.Method("Foo", &Upgraded::Foo, {"count", "scale"}, {engine::Value(2.5f)});
        });
        RegisterComponent<Overloads>("GameLogicTest.Overloads", [](auto& t) {
            // The overload with the default is registered first, so a search that took the first
            // usable match would pick it even where Foo() fits exactly.
            t.Method("Foo", &Overloads::FooWithCount, {"count"}, {engine::Value(1)})
                .Method("Foo", &Overloads::Foo);
        });
    }
};

// Gives an argument typed as "int32" with its value already in the slot, as a stored reference to
// Foo(int) would hold it.
ParameterValue IntArgument(int value) {
    ParameterValue argument(engine::TypeRegistry::Find("int32"), "count");
    argument.SetValue(value);
    return argument;
}

}  // namespace

TEST(MethodSerializer, AnOlderReferenceGainsTheDefaultsOfTheLongerOverload) {
    MethodReferenceScene s;
    auto* target = s.world.Spawn<Upgraded>("Target");
    MethodSerializer reference;
    reference.component = target;
    reference.methodName = "Foo";
    reference.methodParams.push_back(IntArgument(3));

    // The stored list has one int and the only Foo takes an int and a float. The leading types
    // agree, so resolution accepts the longer method and appends an argument for the rest, filled
    // from its default.
    ASSERT_TRUE(reference.ValidateAndFixMethodInfo());
    const engine::MethodInfo* method = reference.targetMethod();
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->Parameters().size(), 2u);
    ASSERT_EQ(reference.numParameters(), 2);
    const ParameterValue& added = reference.methodParams[1];
    EXPECT_EQ(added.name(), "scale");
    EXPECT_EQ(added.typeFullname, "float");
    // The qualified form is the type's full name, a comma and its module, built for the added
    // argument just as a stored one would have it.
    EXPECT_EQ(added.typeAssemblyQualifiedName, "float, engine");
    EXPECT_EQ(added.floatValue, 2.5f);

    // Turns the argument slots into the value list that Invoke takes. It must follow the fix-up,
    // or the list would lack the added float.
    reference.SetParameterObjects();
    ASSERT_TRUE(method->Invoke(target, reference.parameterObjects()).ok);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"3/" + std::to_string(2.5f)}));
}

TEST(MethodSerializer, TheExactOverloadWinsOverOneThatTakesDefaults) {
    MethodReferenceScene s;
    auto* target = s.world.Spawn<Overloads>("Target");
    MethodSerializer reference;
    reference.component = target;
    reference.methodName = "Foo";
    // With no stored arguments both overloads could be called, Foo(int) through its default. The
    // one without parameters must win and no argument may be added.
    ASSERT_TRUE(reference.ValidateAndFixMethodInfo());
    ASSERT_NE(reference.targetMethod(), nullptr);
    EXPECT_TRUE(reference.targetMethod()->Parameters().empty());
    EXPECT_EQ(reference.numParameters(), 0);
    reference.SetParameterObjects();
    EXPECT_TRUE(reference.parameterObjects().empty());
    ASSERT_TRUE(reference.targetMethod()->Invoke(target, reference.parameterObjects()).ok);
    EXPECT_EQ(target->called, "Foo()");
}

// The first call tries to resolve, and every later call answers true without trying again. A true
// answer therefore does not prove that a method was found, and callers still have to check
// targetMethod.
TEST(MethodSerializer, ResolvesOncePerRun) {
    MethodReferenceScene s;
    auto* target = s.world.Spawn<Upgraded>("Target");
    struct Case {
        const char* what;
        std::function<void(MethodSerializer&)> setUp;
        bool firstAnswer;
        // Null means the case should log nothing.
        const char* expectedError;
    };
    const std::vector<Case> cases = {
        {"no such method", [](MethodSerializer& r) { r.methodName = "Bar"; }, false, nullptr},
        {"the name is matched with its case", [](MethodSerializer& r) { r.methodName = "foo"; }, false,
         nullptr},
        {"a leading type that does not match",
         [](MethodSerializer& r) {
             r.methodName = "Foo";
             r.methodParams.push_back(ParameterValue(engine::TypeRegistry::Find("string"), "text"));
         },
         false, nullptr},
        {"an argument type nobody registered",
         [](MethodSerializer& r) {
             r.methodName = "Foo";
             ParameterValue unknown;
             unknown.typeFullname = "Nope";
             r.methodParams.push_back(unknown);
         },
         false, "Unable to find type info for name (Nope) with Assembly Qualified Name ()"},
        {"no component",
         [](MethodSerializer& r) {
             // Without a component there is nothing to resolve against. That counts as valid from
             // the first call, but the method stays null.
             r.component = nullptr;
             r.methodName = "Foo";
         },
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expectedError != nullptr) s.world.log().ExpectError(c.expectedError);
        MethodSerializer reference;
        reference.component = target;
        c.setUp(reference);
        EXPECT_EQ(reference.ValidateAndFixMethodInfo(), c.firstAnswer);
        EXPECT_TRUE(reference.ValidateAndFixMethodInfo());  // attempted already
        EXPECT_EQ(reference.targetMethod(), nullptr);
    }
    // One error over all five cases and ten calls: only the unregistered type logs, and it does so
    // on the first attempt alone.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 1);
}

TEST(ParameterValue, FindsItsTypeByQualifiedNameWhenOneIsStored) {
    MethodReferenceScene s;
    const engine::TypeInfo* upgraded = TypeNamed("GameLogicTest.Upgraded");
    // With no qualified name stored, the full name alone is enough to find the type.
    ParameterValue byFullName;
    byFullName.typeFullname = "GameLogicTest.Upgraded";
    EXPECT_EQ(byFullName.GetParameterType(), upgraded);

    ParameterValue byQualifiedName = byFullName;
    byQualifiedName.typeAssemblyQualifiedName = "GameLogicTest.Upgraded, game";
    EXPECT_EQ(byQualifiedName.GetParameterType(), upgraded);

    // A stored qualified name binds: the full name alone would have found the type.
    s.world.log().ExpectError(
        "Sequencer Unable to find type info for name (GameLogicTest.Upgraded) with Assembly Qualified Name "
        "(GameLogicTest.Upgraded, elsewhere)");
    ParameterValue wrongModule = byFullName;
    // The full name is still right and only the module is wrong. The look-up must fail and log an
    // error instead of falling back to the full name.
    wrongModule.typeAssemblyQualifiedName = "GameLogicTest.Upgraded, elsewhere";
    EXPECT_EQ(wrongModule.GetParameterType(), nullptr);
}

// Each row writes a value through SetValue and then checks the raw member, the value read back and
// the registered field. Checking the member directly matters, because a wrong slot used for both
// writing and reading would still give the right value back.
TEST(ParameterValue, EachKeyWritesAndReadsItsOwnSlot) {
    MethodReferenceScene s;
    engine::GameObject* object = s.world.Create("Prop");
    auto* clip = engine::Object::Create<engine::AnimationClip>();
    auto* material = engine::Object::Create<engine::Material>();
    engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
    auto* controller = engine::Object::Create<engine::AnimatorOverrideController>();
    auto* bookmark = s.Add<GameLogic::Bookmark>("Reveal");
    // The line runs from value 1 at time 0 to value 3 at time 2, so at time 1 it gives 2, which
    // the curve row checks.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    TweenParameters tween;
    tween.duration = 4.0f;
    tween.audioStartEvent = "Whoosh";
    tween.target = object->transform();  // a record argument keeps the objects it names
    FinalCycleOutParameters zoom;
    zoom.indexOfEndChunk = 2;
    zoom.maxSpeed = 7.0f;
    const engine::TypeInfo* tweenType = TypeNamed("TweenParameters");
    const engine::TypeInfo* zoomType = TypeNamed("FinalCycleOutParameters");
    // Records travel as written fields, and the tween's target is an object reference. The live
    // reference table lets it be written and found again within the same run.
    const engine::JsonWriteOptions live{.refs = &engine::LiveRefs::Instance()};

    struct Row {
        const char* key;
        engine::Value value;
        std::function<bool(const ParameterValue&)> slotHolds;
    };
    const std::vector<Row> rows = {
        {"int32", engine::Value(7), [](const ParameterValue& p) { return p.intValue == 7; }},
        {"bool", engine::Value(true), [](const ParameterValue& p) { return p.boolValue; }},
        {"float", engine::Value(1.5f), [](const ParameterValue& p) { return p.floatValue == 1.5f; }},
        {"string", engine::Value("hello"), [](const ParameterValue& p) { return p.stringValue == "hello"; }},
        {"engine.Color", engine::Value(engine::Color(0.1f, 0.2f, 0.3f, 0.4f)),
         [](const ParameterValue& p) { return p.colorValue == engine::Color(0.1f, 0.2f, 0.3f, 0.4f); }},
        {"engine.GameObject", engine::Value(object),
         [&](const ParameterValue& p) { return p.gameObjectValue.Get() == object; }},
        {"engine.Transform", engine::Value(object->transform()),
         [&](const ParameterValue& p) { return p.transformObjectValue.Get() == object->transform(); }},
        {"engine.AnimationCurve", engine::Value(curve),
         [&](const ParameterValue& p) { return p.animationCurveObjectValue.Evaluate(1.0f) == 2.0f; }},
        {"engine.AnimationClip", engine::Value(clip),
         [&](const ParameterValue& p) { return p.animationClipObjectValue.Get() == clip; }},
        {"engine.Material", engine::Value(material),
         [&](const ParameterValue& p) { return p.materialValue.Get() == material; }},
        {"engine.Texture", engine::Value(texture),
         [&](const ParameterValue& p) { return p.textureValue.Get() == texture; }},
        {"engine.Vector2", engine::Value(engine::Vector2(1.0f, 2.0f)),
         [](const ParameterValue& p) { return p.vector2Value == engine::Vector2(1.0f, 2.0f); }},
        {"engine.Vector3", engine::Value(engine::Vector3(1.0f, 2.0f, 3.0f)),
         [](const ParameterValue& p) { return p.vector3Value == engine::Vector3(1.0f, 2.0f, 3.0f); }},
        {"engine.AnimatorOverrideController", engine::Value(controller),
         [&](const ParameterValue& p) { return p.overrideController.Get() == controller; }},
        {"engine.Object", engine::Value(material),
         [&](const ParameterValue& p) { return p.objectValue.Get() == material; }},
        {"TweenParameters",
         engine::Value(engine::RecordValue{tweenType, engine::WriteFields(&tween, *tweenType, live)}),
         [&](const ParameterValue& p) {
             // Looks at a number, a string and an object reference, so each kind of field is shown
             // to survive the way through the record.
             return p.tweenParameters.duration == 4.0f && p.tweenParameters.audioStartEvent == "Whoosh" &&
                    p.tweenParameters.target.Get() == object->transform();
         }},
        {"FinalCycleOutParameters",
         engine::Value(engine::RecordValue{zoomType, engine::WriteFields(&zoom, *zoomType, live)}),
         [](const ParameterValue& p) {
             return p.finalCycleOutParameters.indexOfEndChunk == 2 &&
                    p.finalCycleOutParameters.maxSpeed == 7.0f;
         }},
        {"GameLogic.Bookmark", engine::Value(bookmark),
         [&](const ParameterValue& p) { return p.bookmark.Get() == bookmark; }},
    };
    const engine::TypeInfo* record = TypeNamed("GameLogic.ParameterValue");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ParameterValue argument(TypeNamed(row.key), "arg");
        EXPECT_EQ(argument.typeFullname, row.key);  // one spelling for writing and reading
        argument.SetValue(row.value);
        EXPECT_TRUE(row.slotHolds(argument));
        // Compared as text and by kind, which works alike for plain values, objects and records.
        EXPECT_EQ(argument.GetValue().ToString(), row.value.ToString());
        EXPECT_EQ(argument.GetValue().Kind(), row.value.Kind());
        // The slot's name must also be a registered field of ParameterValue, or a scene file could
        // not store the argument.
        ASSERT_NE(record->FindField(ParameterValue::SlotFieldFor(row.key)), nullptr);
        // The other slots are left alone.
        if (std::string_view(row.key) != "engine.Object") {
            EXPECT_EQ(argument.objectValue.Get(), nullptr);
        }
        if (std::string_view(row.key) != "int32") {
            EXPECT_EQ(argument.intValue, 0);
        }
    }
}

TEST(ParameterValue, EnumerationsObjectsOfOtherTypesAndTheRest) {
    MethodReferenceScene s;
    using Status = GameLogic::Node::Status;
    const engine::TypeInfo* statusType = TypeNamed("GameLogic.Node+Status");

    ParameterValue status(statusType, "status");
    // An enumeration has no slot of its own and shares intValue. Reading it must give back an
    // EnumValue with its type, not a bare 3.
    status.SetValue(engine::Value(engine::EnumValue{statusType, static_cast<std::int32_t>(Status::Finish)}));
    EXPECT_EQ(status.intValue, 3);
    const engine::Value read = status.GetValue();
    ASSERT_NE(read.TryGet<engine::EnumValue>(), nullptr);
    EXPECT_EQ(read.TryGet<engine::EnumValue>()->type, statusType);
    EXPECT_EQ(read.TryGet<engine::EnumValue>()->value, 3);

    // SequencerService has no slot of its own either, so the object goes to the general
    // objectValue slot while the argument keeps its exact type.
    ParameterValue service(TypeNamed("GameLogic.SequencerService"), "service");
    EXPECT_TRUE(service.GetValue().IsNone());  // nothing set yet
    service.SetValue(engine::Value(s.service));
    EXPECT_EQ(service.objectValue.Get(), s.service);
    EXPECT_EQ(service.GetValue().AsObject(), s.service);
    // The graph is not a SequencerService. The write is ignored and does not clear the slot, so
    // the service set before is still there.
    service.SetValue(engine::Value(s.graph));  // an object of a third type is refused
    EXPECT_EQ(service.objectValue.Get(), s.service);

    // Vector4 is a registered type without a slot, so the value is dropped quietly and reading
    // gives none.
    ParameterValue dropped(TypeNamed("engine.Vector4"), "v");
    dropped.SetValue(engine::Value(engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f)));
    EXPECT_TRUE(dropped.GetValue().IsNone());

    ParameterValue wrongKind(TypeNamed("float"), "f");
    // The slot does not change when the value's kind does not fit: no conversion is tried and the
    // float keeps its initial 0.
    wrongKind.SetValue(engine::Value("text"));
    EXPECT_EQ(wrongKind.floatValue, 0.0f);

    ParameterValue number(TypeNamed("float"), "f");
    number.SetValue(engine::Value(2.5f));
    EXPECT_EQ(number.ToString(), "[ObjectValue] 2.5");
}

TEST(ParameterValue, ReadsItsSlotFromASceneRecord) {
    MethodReferenceScene s;
    const engine::TypeInfo* record = TypeNamed("GameLogic.ParameterValue");
    ParameterValue argument;
    // Fills the argument from the field names a scene file uses: "_variableName" is what name()
    // returns, and the vector goes into the slot that matches the stored type name.
    ASSERT_TRUE(engine::FromJson(&argument, *record,
                                 R"({"typeFullname": "engine.Vector3", "typeAssemblyQualifiedName": "",
                                     "_variableName": "offset", "vector3Value": {"x": 1, "y": 2, "z": 3}})"));
    EXPECT_EQ(argument.name(), "offset");
    EXPECT_EQ(argument.GetParameterType(), TypeNamed("engine.Vector3"));
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(argument.GetValue().TryGet<engine::Vector3>(), nullptr);
    EXPECT_EQ(*argument.GetValue().TryGet<engine::Vector3>(), engine::Vector3(1.0f, 2.0f, 3.0f));
}

TEST(LogicLabels, FriendlyNamesMethodStringsAndFieldLabels) {
    MethodReferenceScene s;
    using GameLogic::ReflectionUtils;
    // Labels drop the module prefix and begin with a capital. Two names are special: int32 becomes
    // "Int", and engine.Object keeps its origin as "EngineObject".
    EXPECT_EQ(ReflectionUtils::FriendlyName(TypeNamed("float")), "Float");
    EXPECT_EQ(ReflectionUtils::FriendlyName(TypeNamed("int32")), "Int");
    EXPECT_EQ(ReflectionUtils::FriendlyName(TypeNamed("engine.Object")), "EngineObject");
    EXPECT_EQ(ReflectionUtils::FriendlyName(TypeNamed("engine.Vector3")), "Vector3");
    EXPECT_EQ(ReflectionUtils::FriendlyName(nullptr), "");

    struct Sample : engine::Behaviour {
        void Foo(float, int) {}
        bool Ready() { return true; }
    };
    RegisterComponent<Sample>("GameLogicTest.Sample", [](auto& t) {
        t.Method("Foo", &Sample::Foo, {"speed", "count"}).Method("Ready", &Sample::Ready);
    });
    const engine::TypeInfo* sample = TypeNamed("GameLogicTest.Sample");
    // The whole string is pinned, the double space after the comma included. With parameters the
    // argument types use their friendly names; without them the brackets stay empty and tight.
    EXPECT_EQ(ReflectionUtils::MethodString(*sample->FindMethod("Foo")), "Void Foo( Float,  Int )");
    EXPECT_EQ(ReflectionUtils::MethodString(*sample->FindMethod("Ready")), "bool Ready()");

    // A capital after a small letter starts a new word, and an underscore turns into a space, so
    // "moveSpeed_max" gives "Move Speed max" with the last word left small. A leading underscore
    // vanishes, and neighbouring capitals as in "ABCd" are not split.
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"moveSpeed_max", "Move Speed max"},  {"", ""},         {"_id", "id"},
        {"already Spaced", "Already Spaced"}, {"ABCd", "ABCd"}, {"x", "X"},
    };
    for (const auto& [text, label] : labels)
        EXPECT_EQ(GameLogic::StringUtils::SplitCamelCase(text), label) << text;
    EXPECT_EQ(GameLogic::StringUtils::NBSP, "\u00A0");
    EXPECT_EQ(GameLogic::StringUtils::NARROW_NBSP, "\u202F");

    // One sixtieth of a second, rounded to the nearest float. The next check requires deltaTime to
    // return this same constant.
    EXPECT_EQ(GameLogic::TimeUtils::fixedDeltaTime, 0.016666668f);
    EXPECT_EQ(GameLogic::TimeUtils::deltaTime(), GameLogic::TimeUtils::fixedDeltaTime);
}
