// Condition nodes: AND and OR over named boolean queries of components, resolved through the type
// registry and kept once resolved.

#include "game/logic/logic_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/registration.h"
#include "testkit/game/logic_scene.h"

using GameLogic::BooleanMethodCondition;
using GameLogic::LogicNode;
using TrueOrFalse = BooleanMethodCondition::TrueOrFalse;

namespace {

/// A component with a query method and a query property, counting the calls.
class Gauge : public engine::Behaviour {
  public:
    bool answer = false;
    // Lets a test tell a query that was really asked from a result reached without it.
    int calls = 0;
    bool Ask() {
        ++calls;
        return answer;
    }
    bool full = false;
};

// Conditions find these members by the strings given here, not by their C++ names: "Full" is the
// field full. It runs for every ConditionScene, so the same name is registered many times in one
// run.
void RegisterGauge() {
    RegisterComponent<Gauge>("GameLogicTest.Gauge",
                             [](auto& t) { t.Method("Ask", &Gauge::Ask).Property("Full", &Gauge::full); });
}

struct ConditionScene : logictest::LogicScene {
    ConditionScene() { RegisterGauge(); }
    // Every gauge gets an object of its own, so a condition that names the object and the type can
    // mean only this one.
    Gauge* MakeGauge(bool answer) {
        Gauge* gauge = world.Spawn<Gauge>("Gauge");
        gauge->answer = answer;
        return gauge;
    }
    // Fills in the object and the names but resolves nothing, so the first look-up happens inside
    // Evaluate. The condition is returned by value, and each one made here starts with its own
    // look-up count.
    static BooleanMethodCondition Condition(Gauge* gauge, const char* method = "Ask",
                                            TrueOrFalse is = TrueOrFalse::True,
                                            const char* component = "GameLogicTest.Gauge") {
        BooleanMethodCondition condition;
        condition.variable.gameObject = gauge->gameObject();
        condition.variable.componentName = component;
        condition.variable.methodName = method;
        condition.variableIs = is;
        return condition;
    }
};

}  // namespace

// The first two rows have a result that is settled by the first answer: false under And, true
// under Or. The second gauge must still show one call, so stopping early would fail. With no
// conditions And gives true and Or gives false.
TEST(LogicNode, CombinesEveryConditionInOrder) {
    const struct {
        const char* label;
        LogicNode::LogicalOperation operation;
        std::vector<bool> answers;
        bool result;
    } cases[] = {
        {"and over false, true", LogicNode::LogicalOperation::And, {false, true}, false},
        {"or over true, false", LogicNode::LogicalOperation::Or, {true, false}, true},
        {"and over none", LogicNode::LogicalOperation::And, {}, true},
        {"or over none", LogicNode::LogicalOperation::Or, {}, false},
        {"and over true, true", LogicNode::LogicalOperation::And, {true, true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh scene for each row keeps gauges and their call counts from one case out of the
        // next.
        ConditionScene s;
        auto* node = s.world.Spawn<LogicNode>("Gate");
        node->operation = c.operation;
        std::vector<Gauge*> gauges;
        for (const bool answer : c.answers) {
            gauges.push_back(s.MakeGauge(answer));
            node->variables.push_back(ConditionScene::Condition(gauges.back()));
        }
        EXPECT_EQ(node->Evaluate(), c.result);
        for (const Gauge* gauge : gauges) EXPECT_EQ(gauge->calls, 1);  // every method is asked
    }
}

TEST(LogicNode, ConditionsReadFalseAnswersPropertiesAndMissingPieces) {
    ConditionScene s;
    Gauge* gauge = s.MakeGauge(false);
    // The gauge answers false and the condition wants false, so the condition as a whole holds.
    BooleanMethodCondition isFalse = ConditionScene::Condition(gauge, "Ask", TrueOrFalse::False);
    EXPECT_TRUE(isFalse.Evaluate());
    BooleanMethodCondition property = ConditionScene::Condition(gauge, "Full");
    EXPECT_FALSE(property.Evaluate());
    // The same condition object is asked again after the change: what it keeps is the way to the
    // property, not the value read earlier.
    gauge->full = true;
    EXPECT_TRUE(property.Evaluate());
    EXPECT_FALSE(ConditionScene::Condition(gauge, "ask").Evaluate());  // names match exactly
    BooleanMethodCondition noObject = ConditionScene::Condition(gauge);
    noObject.variable.gameObject = nullptr;
    EXPECT_FALSE(noObject.Evaluate());
    // Here the component name is a different type, one the gauge's object was not given, so there
    // is nothing to ask and the condition fails.
    EXPECT_FALSE(ConditionScene::Condition(gauge, "Ask", TrueOrFalse::True, "GameLogic.Socket").Evaluate());
}

TEST(LogicNode, AnUnknownTypeIsLookedUpAgainEachTimeAResolvedQueryOnce) {
    ConditionScene s;
    Gauge* gauge = s.MakeGauge(true);
    // The type is registered as "GameLogicTest.Gauge", so the short name finds nothing. The object
    // does hold a gauge, which shows that only the registered name counts.
    BooleanMethodCondition unknown = ConditionScene::Condition(gauge, "Ask", TrueOrFalse::True, "Gauge");
    BooleanMethodCondition known = ConditionScene::Condition(gauge);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(unknown.Evaluate());
        EXPECT_TRUE(known.Evaluate());
    }
    // Three failed evaluations make three look-ups, while three successful ones make a single
    // look-up. A failure is not remembered, so a type registered later can still be found.
    EXPECT_EQ(unknown.variable.lookUpCount(), 3);
    EXPECT_EQ(known.variable.lookUpCount(), 1);

    // The kept query does not outlive its component: a new one on the object is found.
    engine::GameObject* object = gauge->gameObject();
    // Only the component is destroyed. Its object lives on, so the condition's object reference
    // stays good while the resolved query must be given up.
    engine::Object::DestroyImmediate(gauge);
    EXPECT_FALSE(known.Evaluate());
    object->AddComponent<Gauge>()->answer = true;
    EXPECT_TRUE(known.Evaluate());
}

// The outer condition finds LogicNode's Evaluate by name, which in turn asks the gauge, so the
// true answer passes through two levels of name look-up.
TEST(LogicNode, EvaluateIsItselfABooleanQuerySoConditionsNest) {
    ConditionScene s;
    auto* inner = s.world.Spawn<LogicNode>("Inner");
    inner->variables.push_back(ConditionScene::Condition(s.MakeGauge(true)));
    BooleanMethodCondition nested;
    nested.variable.gameObject = inner->gameObject();
    nested.variable.componentName = "GameLogic.LogicNode";
    nested.variable.methodName = "Evaluate";
    EXPECT_TRUE(nested.Evaluate());
}
