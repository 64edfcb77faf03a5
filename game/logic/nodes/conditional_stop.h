#pragma once
// ConditionalStop: lets its branch go on or ends it, by a logic condition. Continue goes on only while
// the condition holds; Stop ends the branch when it holds.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class LogicNode;

class ConditionalStop : public TaskNode {
  public:
    enum class Behaviour : std::int32_t { Continue = 0, Stop = 1 };

    engine::Ref<LogicNode> condition;
    Behaviour behaviour = Behaviour::Continue;

    /// Finishes, then evaluates: a result other than (behaviour is Continue) turns the status to Stop.
    /// No condition: a "Sequencer" line and Error, so the graph goes on.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Continue IF", "Stop IF".
    std::string info() const override;

    static void RegisterType(engine::TypeBuilder<ConditionalStop>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ConditionalStop::Behaviour> {
    static constexpr engine::EnumName values[] = {{"Continue", 0}, {"Stop", 1}};
};
