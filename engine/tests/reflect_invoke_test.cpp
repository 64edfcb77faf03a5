// Methods by name: lookup by exact and leading parameter types, overload choice by argument type,
// defaults, routine results stepped by hand, and failures that come back as results.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

class Panel : public Behaviour {};

enum class Ease { Linear = 0, InOut = 1 };

struct TweenParameters {
    float duration = 1.0f;
    Ease ease = Ease::Linear;
};

/// A record that names an engine object.
struct Anchor {
    Ref<Panel> panel;
};

// The target of the calls made by name. Its void methods append a line to calls, which shows which
// overload ran and what it received; the others prove themselves through their result.
class Menu : public Behaviour {
  public:
    std::vector<std::string> calls;
    // Counts the stretches of Slide that have run, so a test can tell a routine that was only
    // created from one that was stepped.
    int steps = 0;

    void FadeInMenu(bool instant) { calls.push_back(std::string("bool:") + (instant ? "true" : "false")); }
    void FadeInMenu(Panel* panel) { calls.push_back("panel:" + (panel != nullptr ? panel->name : "null")); }
    void FadeInMenu(bool instant, Panel* panel) {
        calls.push_back(std::string("bool+panel:") + (instant ? "true:" : "false:") +
                        (panel ? panel->name : "null"));
    }
    void Foo() { calls.push_back("Foo()"); }
    void Foo(int n) { calls.push_back("Foo(int " + std::to_string(n) + ")"); }
    void Scale(int n, float factor) {
        // std::to_string prints a float with six decimals, which is why the expected text reads
        // 2.500000 and not 2.5.
        calls.push_back("Scale " + std::to_string(n) + " " + std::to_string(factor));
    }
    float Half(float x) const { return x / 2; }
    std::string Describe(const std::string& prefix, Ease ease) const {
        return prefix + (ease == Ease::InOut ? "InOut" : "Linear");
    }
    // Both fields affect the result. For a duration of 4 and InOut it is 8; if the ease were lost
    // on the way it would be 4, and if the duration were lost it would be 2.
    float Tween(const TweenParameters& p) { return p.duration * (p.ease == Ease::InOut ? 2.0f : 1.0f); }
    // Both values differ from the struct's own defaults, so a result that was merely
    // default-constructed would be noticed.
    TweenParameters Defaults() const { return {3.0f, Ease::InOut}; }
    // Points at a plain struct rather than an engine object, the case for which a call by name
    // yields none.
    TweenParameters* Current() { return &current; }
    Panel* Owner() const { return owner; }
    // The reference is tested before use, so an unset one or one whose panel is gone gives "none".
    std::string Pin(const Anchor& anchor) const { return anchor.panel ? anchor.panel->name : "none"; }
    Anchor Anchored() const { return {owner}; }
    TweenParameters current;
    Panel* owner = nullptr;
    void Throw() { throw std::runtime_error("jammed"); }
    bool IsOpen() const { return true; }
    bool isVisible = false;

    // A coroutine that counts once before each yield and once more after the loop. A full run
    // therefore adds count + 1, and even a count of 0 adds 1.
    Routine Slide(int count) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            co_yield WaitNextFrame();
        }
        ++steps;
    }

    static int Twice(int n) { return 2 * n; }

  private:
    void Hidden() { calls.push_back("Hidden"); }

  public:
    // Being a member, this function may take the address of the private Hidden, which the fixture
    // could not do. NonPublic marks the method added just before it in the chain.
    static void RegisterType(TypeBuilder<Menu>& type) { type.Method("Hidden", &Menu::Hidden).NonPublic(); }
};

// Each test gets a registry filled afresh and a new world with one menu and one panel.
class ReflectInvoke : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry is shared by the whole process, and a name that is already registered is
        // refused, so leftovers must go before the same names are registered again.
        TypeRegistry::Reset();
        TypeRegistry::Register<Panel>("UI.Panel", "game").Base<Behaviour>();
        TypeRegistry::RegisterEnum<Ease>("Ease", "game", {{"Linear", 0}, {"InOut", 1}});
        TypeRegistry::Register<TweenParameters>("TweenParameters", "game")
            .Field("duration", &TweenParameters::duration)
            .Field("ease", &TweenParameters::ease);
        TypeRegistry::Register<Anchor>("Anchor", "game").Field("panel", &Anchor::panel);
        // The builder is kept in a variable because RegisterType continues it below. The order of
        // the Method calls becomes the order of the methods, which FindMethod by name and Order()
        // depend on, so inserting one before Foo changes a test's expected number.
        auto menu = TypeRegistry::Register<Menu>("UI.Menu", "game");
        // Each entry gives the parameter names and then the default values. Defaults belong to the
        // last parameters: Scale has two names and one default, so 2.5 goes to factor and n stays
        // required.
        menu.Base<Behaviour>()
            .Method("FadeInMenu", Overload<bool>(&Menu::FadeInMenu), {"instant"})
            .Method("FadeInMenu", Overload<Panel*>(&Menu::FadeInMenu), {"panel"})
            .Method("FadeInMenu", Overload<bool, Panel*>(&Menu::FadeInMenu), {"instant", "panel"})
            .Method("Foo", Overload<>(&Menu::Foo))
            .Method("Foo", Overload<int>(&Menu::Foo), {"n"}, {1})
            .Method("Scale", &Menu::Scale, {"n", "factor"}, {2.5f})
            .Method("Half", &Menu::Half, {"x"})
            .Method("Describe", &Menu::Describe, {"prefix", "ease"})
            .Method("Tween", &Menu::Tween, {"parameters"})
            .Method("Defaults", &Menu::Defaults)
            .Method("Current", &Menu::Current)
            .Method("Owner", &Menu::Owner)
            .Method("Pin", &Menu::Pin, {"anchor"})
            .Method("Anchored", &Menu::Anchored)
            .Method("Throw", &Menu::Throw)
            .Method("IsOpen", &Menu::IsOpen)
            .Method("Slide", &Menu::Slide, {"count"})
            .StaticMethod("Twice", &Menu::Twice, {"n"})
            .Property("isVisible", &Menu::isVisible);
        Menu::RegisterType(menu);
        // Looked up again for each test, since Reset drops the sample types this pointer refers
        // to.
        type = TypeRegistry::FindFor<Menu>();
        menuObject = world.Spawn<Menu>("menu");
        panel = world.Spawn<Panel>("panel");
    }
    // Removes the sample types so that suites running later in the same process do not find them.
    void TearDown() override { TypeRegistry::Reset(); }

    testkit::TestWorld world;
    const TypeInfo* type = nullptr;
    Menu* menuObject = nullptr;
    Panel* panel = nullptr;
};

// The kind of each argument decides between the three FadeInMenu overloads. A null, whether a
// typed object pointer or a bare nullptr, goes to the pointer parameter and is not read as false.
TEST_F(ReflectInvoke, OverloadIsChosenByArgumentType) {
    const struct {
        std::vector<Value> arguments;
        const char* call;
    } cases[] = {
        {{true}, "bool:true"},
        {{Value(static_cast<Object*>(nullptr))}, "panel:null"},
        {{Value(nullptr)}, "panel:null"},
        {{false, nullptr}, "bool+panel:false:null"},
    };
    for (const auto& c : cases) {
        // Cleared for each row so that the size check below proves exactly one overload ran.
        menuObject->calls.clear();
        const InvokeResult result = type->Invoke("FadeInMenu", menuObject, c.arguments);
        ASSERT_TRUE(result) << result.error;
        ASSERT_EQ(menuObject->calls.size(), 1u);
        EXPECT_EQ(menuObject->calls[0], c.call);
    }
    ASSERT_TRUE(type->Invoke("FadeInMenu", menuObject, std::vector<Value>{panel}));
    EXPECT_EQ(menuObject->calls.back(), "panel:panel");
    ASSERT_TRUE(type->Invoke("FadeInMenu", menuObject, std::vector<Value>{true, panel}));
    EXPECT_EQ(menuObject->calls.back(), "bool+panel:true:panel");
}

TEST_F(ReflectInvoke, ExactParameterTypesWinOverLeadingMatches) {
    const TypeInfo* intType = TypeRegistry::FindFor<int>();
    const TypeInfo* boolType = TypeRegistry::FindFor<bool>();
    const TypeInfo* panelType = TypeRegistry::FindFor<Panel>();

    // Foo() and Foo(int = 1): no types picks Foo() by the exact match.
    const MethodInfo* foo = type->FindMethod("Foo", BindingFlags::Instance | BindingFlags::Public, {});
    ASSERT_NE(foo, nullptr);
    EXPECT_TRUE(foo->Parameters().empty());

    // FadeInMenu(bool) shares the first type, yet the overload whose whole list matches must be
    // the one returned.
    const TypeInfo* boolThenPanel[] = {boolType, panelType};
    const MethodInfo* both = type->FindMethod("FadeInMenu", BindingFlags::Default, boolThenPanel);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Parameters().size(), 2u);
    EXPECT_EQ(both->Parameters()[1].name, "panel");

    // Scale(int n, float factor = 2.5): a reference stored for Scale(int) still finds it, and the
    // caller takes the rest from the defaults.
    const TypeInfo* justInt[] = {intType};
    const MethodInfo* scale = type->FindMethod("Scale", BindingFlags::Default, justInt);
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->Parameters().size(), 2u);
    ASSERT_TRUE(scale->Parameters()[1].defaultValue.has_value());
    EXPECT_EQ(*scale->Parameters()[1].defaultValue->TryGet<float>(), 2.5f);
    // Only n is passed, so factor comes from the stored default of 2.5.
    ASSERT_TRUE(scale->Invoke(menuObject, {Value(4)}));
    EXPECT_EQ(menuObject->calls.back(), "Scale 4 2.500000");

    // A null entry is what FindFor gives for an unregistered type. It matches no parameter, so an
    // unknown type makes the lookup fail instead of acting as a wildcard.
    const TypeInfo* none[] = {nullptr};
    EXPECT_EQ(type->FindMethod("Scale", BindingFlags::Default, none), nullptr);
    // The same two types in the other order match nothing: position counts, and FadeInMenu(Panel*)
    // is too short for a list of two.
    const TypeInfo* panelFirst[] = {panelType, boolType};
    EXPECT_EQ(type->FindMethod("FadeInMenu", BindingFlags::Default, panelFirst), nullptr);
}

TEST_F(ReflectInvoke, FirstByNameUsesDefaultsForMissingArguments) {
    // With no types given, the name alone picks the first method registered under it, here the Foo
    // without parameters.
    const MethodInfo* first = type->FindMethod("Foo");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Order(), 3);  // class order: after the three FadeInMenu overloads
    // The 7 serves only to select Foo(int). The call itself passes nothing, so n takes its default
    // of 1 and the 7 never arrives.
    const MethodInfo* withDefault = type->FindMethodForArguments("Foo", std::vector<Value>{7});
    ASSERT_NE(withDefault, nullptr);
    ASSERT_TRUE(withDefault->Invoke(menuObject, {}));
    EXPECT_EQ(menuObject->calls.back(), "Foo(int 1)");
}

TEST_F(ReflectInvoke, ArgumentsConvertToParameterTypes) {
    // int to float, enumeration by value, and a record passed as its fields.
    InvokeResult half = type->Invoke("Half", menuObject, std::vector<Value>{3});
    ASSERT_TRUE(half) << half.error;
    // 3 becomes 3.0 and is halved to 1.5; a halving done on integers would have given 1.
    EXPECT_EQ(*half.value.TryGet<float>(), 1.5f);

    const TypeInfo* ease = TypeRegistry::FindFor<Ease>();
    // The enumeration travels as its type plus a number, and 1 is InOut.
    InvokeResult described =
        type->Invoke("Describe", menuObject, std::vector<Value>{"ease ", EnumValue{ease, 1}});
    ASSERT_TRUE(described) << described.error;
    EXPECT_EQ(*described.value.TryGet<std::string>(), "ease InOut");

    const TypeInfo* tween = TypeRegistry::FindFor<TweenParameters>();
    // The record is passed as its type and JSON fields, with the enumeration given by name.
    // Duration 4 times the InOut factor of 2 gives 8.
    InvokeResult tweened =
        type->Invoke("Tween", menuObject,
                     std::vector<Value>{RecordValue{tween, Json{{"duration", 4.0}, {"ease", "InOut"}}}});
    ASSERT_TRUE(tweened) << tweened.error;
    EXPECT_EQ(*tweened.value.TryGet<float>(), 8.0f);

    InvokeResult defaults = type->Invoke("Defaults", menuObject, {});
    ASSERT_TRUE(defaults) << defaults.error;
    // On the way out, a returned struct becomes the same form: its type and its fields, with the
    // enumeration written by name.
    const RecordValue* record = defaults.value.TryGet<RecordValue>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->type, tween);
    EXPECT_EQ(record->fields.dump(), R"({"duration":3.0,"ease":"InOut"})");
}

TEST_F(ReflectInvoke, ARecordKeepsItsObjectReferencesThroughAResultAndAnArgument) {
    menuObject->owner = panel;
    InvokeResult anchored = type->Invoke("Anchored", menuObject, {});
    ASSERT_TRUE(anchored) << anchored.error;
    // The returned record is stored once and passed twice, before and after the panel is
    // destroyed, so the second call works with a reference that has gone stale.
    const std::vector<Value> arguments{anchored.value};
    InvokeResult pinned = type->Invoke("Pin", menuObject, arguments);
    ASSERT_TRUE(pinned) << pinned.error;
    EXPECT_EQ(*pinned.value.TryGet<std::string>(), "panel");

    // The live form names this object only: once it is gone the record reads no object, and a new
    // object in its slot is not taken for it.
    Object::DestroyImmediate(panel->gameObject());
    world.log().AllowError("argument of type Anchor");
    // The newcomer is also a Panel, so a check of the type alone would accept it in place of the
    // destroyed one.
    world.Spawn<Panel>("newcomer");
    InvokeResult stale = type->Invoke("Pin", menuObject, arguments);
    // A stale reference does not fail the call; the method runs and sees an empty reference.
    ASSERT_TRUE(stale) << stale.error;
    EXPECT_EQ(*stale.value.TryGet<std::string>(), "none");
}

TEST_F(ReflectInvoke, RoutineMethodIsInvokedByNameAndSteppedByHand) {
    const MethodInfo* slide = type->FindMethod("Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->GetReturnKind(), ReturnKind::Routine);
    InvokeResult result = slide->Invoke(menuObject, {Value(2)});
    ASSERT_TRUE(result) << result.error;
    std::shared_ptr<Routine> routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(menuObject->steps, 0);  // nothing runs until the caller steps it
    // The first two steps stop at the yields with the counter at 1 and 2. The third leaves the
    // loop, makes the last increment and finishes, so it returns false with the counter at 3.
    EXPECT_TRUE(routine->MoveNext());
    EXPECT_TRUE(routine->MoveNext());
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(menuObject->steps, 3);
}

TEST_F(ReflectInvoke, StaticMethodsPropertiesAndBoolQueries) {
    const MethodInfo* twice = type->FindMethod("Twice", BindingFlags::Static | BindingFlags::Public);
    ASSERT_NE(twice, nullptr);
    // A static method is left out when only instance methods are asked for, even though its name
    // matches.
    EXPECT_EQ(type->FindMethod("Twice", BindingFlags::Instance | BindingFlags::Public), nullptr);
    // A static method takes a null instance, which an instance method refuses.
    InvokeResult doubled = twice->Invoke(nullptr, {Value(21)});
    ASSERT_TRUE(doubled) << doubled.error;
    EXPECT_EQ(*doubled.value.TryGet<int>(), 42);

    // A property is found as a getter method. It reads the field when invoked, so the value set
    // after this lookup is the one returned.
    const MethodInfo* visible = type->FindProperty("isVisible");
    ASSERT_NE(visible, nullptr);
    menuObject->isVisible = true;
    EXPECT_EQ(*visible->Invoke(menuObject, {}).value.TryGet<bool>(), true);

    ASSERT_NE(type->FindBoolQuery("IsOpen"), nullptr);
    EXPECT_EQ(type->FindBoolQuery("IsOpen")->GetReturnKind(), ReturnKind::Bool);
    EXPECT_EQ(type->FindBoolQuery("isVisible"), visible);  // falls back to the property getter
    // Half exists but returns a float, so it does not count as a yes-or-no query.
    EXPECT_EQ(type->FindBoolQuery("Half"), nullptr);
}

TEST_F(ReflectInvoke, APointerResultIsAnObjectOnlyForEngineObjects) {
    menuObject->owner = panel;
    InvokeResult owner = type->Invoke("Owner", menuObject, {});
    ASSERT_TRUE(owner) << owner.error;
    EXPECT_EQ(owner.value.AsObject(), panel);

    // Anything else a Value cannot hold comes back as none, not as a "found" bool.
    InvokeResult current = type->Invoke("Current", menuObject, {});
    ASSERT_TRUE(current) << current.error;
    EXPECT_TRUE(current.value.IsNone());
}

TEST_F(ReflectInvoke, NonPublicMethodsNeedTheNonPublicFlag) {
    // A lookup without flags sees public methods only, so the name appears not to exist.
    EXPECT_EQ(type->FindMethod("Hidden"), nullptr);
    const MethodInfo* hidden = type->FindMethod("Hidden", BindingFlags::Instance | BindingFlags::NonPublic);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->Flags(), BindingFlags::Instance | BindingFlags::NonPublic);
    // Pins the number behind the two flags together, so renumbering BindingFlags fails here.
    EXPECT_EQ(static_cast<int>(hidden->Flags()), 36);
}

TEST_F(ReflectInvoke, BadCallsComeBackAsFailures) {
    const MethodInfo* half = type->FindMethod("Half");
    // The calls run while this table is being built. An exception that escaped Invoke would end
    // the test here, before any row is checked; the one from Throw must instead arrive as text in
    // its result's error.
    const struct {
        const char* name;
        InvokeResult result;
        const char* mentions;
    } cases[] = {
        {"too many arguments", half->Invoke(menuObject, {Value(1.0f), Value(2.0f)}), "takes 1 arguments"},
        {"missing argument", half->Invoke(menuObject, {}), "no argument for parameter 'x'"},
        {"wrong type", half->Invoke(menuObject, {Value("one")}), "cannot take a string"},
        {"null instance", half->Invoke(nullptr, {Value(1.0f)}), "null or destroyed"},
        {"other type", half->Invoke(panel, {Value(1.0f)}), "not of the declaring type"},
        {"exception", type->FindMethod("Throw")->Invoke(menuObject, {}), "threw: jammed"},
        {"no overload", type->Invoke("FadeInMenu", menuObject, std::vector<Value>{"x"}), "takes (string)"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result) << c.name;
        // Only a part of each message is compared, so the wording around it may change. For the
        // wrong-instance row, Panel shares the Behaviour base with Menu, which is not enough to be
        // accepted.
        EXPECT_NE(c.result.error.find(c.mentions), std::string::npos) << c.name << ": " << c.result.error;
    }
}

TEST_F(ReflectInvoke, DestroyedObjectsPassAsNull) {
    Panel* gone = world.Spawn<Panel>("gone");
    // The value is made while the panel is alive and must notice its later destruction by itself.
    Value held(gone);
    Object::DestroyImmediate(gone->gameObject());
    ASSERT_TRUE(type->Invoke("FadeInMenu", menuObject, std::vector<Value>{held}));
    // The stale value still selects the Panel* overload, and the method receives a null pointer,
    // not the address of the destroyed panel.
    EXPECT_EQ(menuObject->calls.back(), "panel:null");
}

}  // namespace
