/*
 * Turns a condition into a decision for the branch. The node ends as finished first, and that
 * result is then replaced when the branch must not go on.
 */
#include "game/logic/nodes/conditional_stop.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/logic_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void ConditionalStop::OnExecute() {
    LogicNode* logic = condition.Get();
    if (logic == nullptr) {
        D::Error("Sequencer", info(), ": no condition to evaluate; set condition on the node", this);
        status = Status::Error;
        return;
    }
    Finish();
    // Continue expects true and Stop expects false. A true condition under Stop gives true !=
    // false, so the status becomes Stop; under Continue, true != true is false and the finish
    // stands.
    if (logic->Evaluate() != (behaviour == Behaviour::Continue)) status = Status::Stop;
}

std::string ConditionalStop::info() const {
    return std::string(behaviour == Behaviour::Stop ? "Stop" : "Continue") + " IF";
}

void ConditionalStop::RegisterType(engine::TypeBuilder<ConditionalStop>& builder) {
    builder.Field("condition", &ConditionalStop::condition).Field("behaviour", &ConditionalStop::behaviour);
}

}  // namespace GameLogic
