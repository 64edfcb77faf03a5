/*
 * Folds a list of boolean queries into one And or Or answer, passing the owning object's name to
 * each.
 */
#include "game/logic/logic_node.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

namespace GameLogic {

bool LogicNode::Evaluate() {
    const bool isAnd = operation == LogicalOperation::And;
    bool result = isAnd;
    const engine::GameObject* object = gameObject();
    static const std::string kNoContext;
    const std::string& context = object != nullptr ? object->name : kNoContext;
    for (BooleanMethodCondition& condition : variables) {
        // Held in a local first: written directly to the right of && or ||, the call would be
        // skipped once the result is settled.
        const bool holds = condition.Evaluate(context);
        result = isAnd ? (result && holds) : (result || holds);
    }
    return result;
}

void LogicNode::RegisterType(engine::TypeBuilder<LogicNode>& builder) {
    builder.Field("operation", &LogicNode::operation)
        .Field("variables", &LogicNode::variables)
        .Method("Evaluate", &LogicNode::Evaluate);
}

}  // namespace GameLogic
