// The deprecated method-call node: calls through the bound form and by name, routines in play and in
// fast-forward, failures, arguments taken once, and its display text.

#include "game/logic/action.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/registration.h"
#include "testkit/game/logic_scene.h"

namespace {

using GameLogic::Action;
using GameLogic::ParameterValue;
using Status = GameLogic::TaskNode::Status;

// Plays Action nodes against a component that writes down what its methods received, so a test can
// compare what a node did with what it was told to do. Plain methods append to calls, while
// routines add to steps as they advance. ActionScene registers those methods, spawns one lamp and
// builds nodes aimed at it; a test then links the nodes, runs Init, plays them through the scene's
// service and steps the world. GameStart::FASTFORWARD is shared state outside the scene, so a test
// that raises it must lower it again.
class Lamp : public engine::Behaviour {
  public:
    std::vector<std::string> calls;
    // Goes up once when a routine starts and once per resume, so a full Glow adds 4 and a full
    // Blink adds 2.
    int steps = 0;

    void Light(int level, float scale, bool on, std::string label) {
        calls.push_back("Light " + std::to_string(level) + " " + std::to_string(scale) + " " +
                        (on ? "on " : "off ") + label);
    }
    void Five(int a, int b, int c, int d, int e) {
        calls.push_back("Five " + std::to_string(a + b + c + d + e));
    }
    // A null object is recorded as "none" instead of being dereferenced.
    void Point(engine::GameObject* at) { calls.push_back("Point " + (at != nullptr ? at->name : "none")); }
    void Dim(float amount) { calls.push_back("Dim " + std::to_string(amount)); }
    /// Three yields: the body ends on the third frame after its start.
    engine::Routine Glow() {
        ++steps;
        co_yield nullptr;
        ++steps;
        co_yield nullptr;
        ++steps;
        co_yield nullptr;
        ++steps;
    }
    engine::Routine Blink() {
        ++steps;
        co_yield nullptr;
        ++steps;
    }
    // With no co_yield in its body this is an ordinary function, not a coroutine, and it hands
    // back an empty Routine. That is how a test reaches the "returned no routine" failure.
    engine::Routine Nothing() { return {}; }
};

struct ActionScene : logictest::LogicScene {
    Lamp* lamp = nullptr;

    ActionScene() {
        // The strings given here are what methodName is matched against, case included: "Dim"
        // resolves and "dim" does not. Keep one parameter name per C++ parameter, in the same
        // order.
        RegisterComponent<Lamp>("GameLogicTest.Lamp", [](auto& t) {
            t.Method("Light", &Lamp::Light, {"level", "scale", "on", "label"})
                .Method("Five", &Lamp::Five, {"a", "b", "c", "d", "e"})
                .Method("Point", &Lamp::Point, {"at"})
                .Method("Dim", &Lamp::Dim, {"amount"})
                .Method("Glow", &Lamp::Glow)
                .Method("Blink", &Lamp::Blink)
                .Method("Nothing", &Lamp::Nothing);
        });
        lamp = world.Spawn<Lamp>("Lamp");
    }

    // Builds a node aimed at the lamp and folds over the values from left to right, storing one
    // argument for each. Call("Light", 2, 0.5f, true, "warm") leaves p0 to p3 with the keys int32,
    // float, bool and string.
    template <class... V>
    Action* Call(const std::string& method, V... values) {
        auto* action = Add<Action>("Call " + method);
        action->targetObject = lamp->gameObject();
        action->objComponent = lamp;
        action->methodName = method;
        (Argument(action, engine::Value(values)), ...);
        return action;
    }

    static void Argument(Action* action, const engine::Value& value) {
        // Indexed by the number of the value's kind: 1 gives bool, 2 int32, 4 float and 6 string.
        // Empty slots and numbers past the end fall back to engine.GameObject, which is how an
        // object pointer gets its key. A change in the order of the kinds has to be matched here.
        static const char* const kKeys[] = {"", "bool", "int32", "", "float", "", "string"};
        const auto kind = static_cast<std::size_t>(value.Kind());
        const char* key =
            kind < std::size(kKeys) && kKeys[kind][0] != '\0' ? kKeys[kind] : "engine.GameObject";
        // The name uses the list's size before the push, so the first argument is p0.
        ParameterValue argument(engine::TypeRegistry::Find(key),
                                "p" + std::to_string(action->methodParams.size()));
        argument.SetValue(value);
        action->methodParams.push_back(argument);
    }
};

}  // namespace

TEST(Action, CallsTheMethodWithItsArgumentsAndFinishes) {
    ActionScene s;
    Action* light = s.Call("Light", 2, 0.5f, true, "warm");
    Action* five = s.Call("Five", 1, 2, 3, 4, 5);
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(light, after);
    s.Init();
    EXPECT_TRUE(light->isBound());
    EXPECT_FALSE(five->isBound());  // five parameters: called by name

    s.service->PlayFromNode(light);
    EXPECT_EQ(light->status, Status::Finish);
    EXPECT_EQ(after->begins, 1);  // in the same call
    s.service->PlayFromNode(five);
    EXPECT_EQ(five->status, Status::Finish);
    // The expected text goes through the same to_string as the method, so the float's decimals
    // match whatever they are. Five adds 1 + 2 + 3 + 4 + 5 to 15.
    EXPECT_EQ(s.lamp->calls,
              (std::vector<std::string>{"Light 2 " + std::to_string(0.5f) + " on warm", "Five 15"}));
    EXPECT_EQ(light->info(), "Lamp > Light");
}

TEST(Action, ARoutineFinishesTheNodeWhenItEnds) {
    ActionScene s;
    Action* glow = s.Call("Glow");
    logictest::ProbeNode* after = s.Probe("After");
    logictest::Connect(glow, after);
    s.Init();
    s.service->PlayFromNode(glow);
    EXPECT_EQ(s.lamp->steps, 1);
    // The start took the first step; two frames bring the count to 3 and leave the body waiting at
    // its last yield, so the node still runs.
    s.world.Step(2);
    EXPECT_EQ(glow->status, Status::Running);
    EXPECT_EQ(after->begins, 0);
    s.world.Step();  // the third frame: the body runs off its end
    EXPECT_EQ(s.lamp->steps, 4);
    EXPECT_EQ(glow->status, Status::Finish);
    s.world.Step();
    EXPECT_EQ(after->begins, 1);
}

TEST(Action, UnderFastForwardARoutineThatGoesOnIsReportedAndTheNodeFinishes) {
    ActionScene s;
    Action* glow = s.Call("Glow");
    Action* blink = s.Call("Blink");
    s.Init();
    GameStart::FASTFORWARD = true;
    // Announced before the play, because the line is logged inside PlayFromNode.
    s.world.log().ExpectError("Startup CANT FAST_FORWARD INENUMERATOR Lamp:Lamp:Glow");
    s.service->PlayFromNode(glow);
    EXPECT_EQ(glow->status, Status::Finish);
    EXPECT_EQ(s.lamp->steps, 2);     // the start step and one more
    s.service->PlayFromNode(blink);  // done after two steps: nothing to report
    EXPECT_EQ(blink->status, Status::Finish);
    EXPECT_EQ(s.lamp->steps, 4);
    // The single line belongs to Glow; Blink ended on its second step and added none.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "CANT FAST_FORWARD"), 1);
    GameStart::FASTFORWARD = false;
    // Glow was cut short after 2 of its 4 steps but not cancelled. With Blink's 2 the count stood
    // at 4, and two more frames bring it to 6.
    s.world.Step(2);
    EXPECT_EQ(s.lamp->steps, 6);  // Glow ran on to its end
    EXPECT_EQ(glow->status, Status::Finish);
}

TEST(Action, FailuresEndInErrorAndTheGraphGoesOn) {
    struct Case {
        const char* what;
        // A function rather than a ready node, because a node belongs to a scene and each case
        // gets a new one.
        std::function<Action*(ActionScene&)> make;
        const char* expectedError;
    };
    const std::vector<Case> cases = {
        {"no target",
         [](ActionScene& s) {
             Action* a = s.Call("Dim", 1.0f);
             a->targetObject = nullptr;
             return a;
         },
         "no target object or no method name"},
        {"no method name", [](ActionScene& s) { return s.Call(""); }, "no target object or no method name"},
        {"an unknown method", [](ActionScene& s) { return s.Call("Explode"); }, "no public method Explode"},
        {"the name's case differs", [](ActionScene& s) { return s.Call("dim", 1.0f); },
         "no public method dim"},
        {"an argument of the wrong kind", [](ActionScene& s) { return s.Call("Dim", "bright"); }, "Dim"},
        {"a routine method that returns none", [](ActionScene& s) { return s.Call("Nothing"); },
         "returned no routine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionScene s;
        // Set before Init, so the line is covered whether the start step or the play logs it.
        s.world.log().ExpectError(c.expectedError);
        Action* action = c.make(s);
        logictest::ProbeNode* after = s.Probe("After");
        logictest::Connect(action, after);
        s.Init();
        s.service->PlayFromNode(action);
        EXPECT_EQ(action->status, Status::Error);
        EXPECT_EQ(after->begins, 1);  // an error counts as finished
        // One line in all: a failure must not be reported at both the start step and the play.
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "Sequencer"), 1);
        EXPECT_TRUE(s.lamp->calls.empty());
    }
}

TEST(Action, TakesItsArgumentsOnceAndRefusesOnesDestroyedSince) {
    ActionScene s;
    engine::GameObject* first = s.world.Create("First");
    engine::GameObject* second = s.world.Create("Second");
    Action* point = s.Call("Point", first);
    s.Init();
    s.service->PlayFromNode(point);
    // The stored argument changes after the first play, yet the second play still passes First:
    // the node keeps the arguments it took earlier and does not read the list again.
    point->methodParams[0].SetValue(engine::Value(second));
    s.service->PlayFromNode(point);
    EXPECT_EQ(s.lamp->calls, (std::vector<std::string>{"Point First", "Point First"}));

    // The node still holds First from before. The next play must notice that it is gone and end in
    // Error without calling Point, so calls stays at 2.
    engine::Object::DestroyImmediate(first);
    s.world.log().ExpectError("names a destroyed object");
    s.service->PlayFromNode(point);
    EXPECT_EQ(point->status, Status::Error);
    EXPECT_EQ(s.lamp->calls.size(), 2u);
}

TEST(Action, DisplayText) {
    ActionScene s;
    Action* resolved = s.Call("Dim", 1.0f);
    Action* unresolved = s.Call("Explode");
    Action* unnamed = s.Call("Explode");
    // Without a resolved method the text falls back to the node's name, and without a name to the
    // fixed label.
    unnamed->name.clear();
    s.Init();
    EXPECT_EQ(resolved->info(), "Lamp > Dim");
    EXPECT_EQ(unresolved->info(), "Call Explode");
    EXPECT_EQ(unnamed->info(), "Action (Deprecated)");
    EXPECT_EQ(resolved->icon(), "\xEF\x87\x89");
}
