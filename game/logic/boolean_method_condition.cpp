/*
 * Exposes the query and its expected answer to the type registry; Evaluate in the header compares
 * the two.
 */
#include "game/logic/boolean_method_condition.h"

#include "engine/reflect/type_builder.h"

namespace GameLogic {

void BooleanMethodCondition::RegisterType(engine::TypeBuilder<BooleanMethodCondition>& builder) {
    builder.Field("variable", &BooleanMethodCondition::variable)
        .Field("variableIs", &BooleanMethodCondition::variableIs);
}

}  // namespace GameLogic
