#pragma once
// LogicNode: the AND or OR of named boolean queries. Every condition is evaluated, also once the
// answer is decided, since the queried methods may have effects. Its Evaluate is itself a boolean
// query, so conditions nest.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/boolean_method_condition.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class LogicNode : public engine::Behaviour {
  public:
    enum class LogicalOperation : std::int32_t { And = 0, Or = 1 };

    LogicalOperation operation = LogicalOperation::And;
    std::vector<BooleanMethodCondition> variables;

    /// And over no condition is true, Or over none false.
    bool Evaluate();

    static void RegisterType(engine::TypeBuilder<LogicNode>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::LogicNode::LogicalOperation> {
    static constexpr engine::EnumName values[] = {{"And", 0}, {"Or", 1}};
};
