#pragma once
// TriggerNode: a node of the checkpoint graph that names a trigger of the scene. It is a description
// the resume recorder reads at its start (which trigger must fire before the next checkpoint, and which
// of its bookmarks holds the critical nodes), not logic to run: starting it does nothing and it never
// finishes by itself. Older scenes name the trigger through `targetObject`; the start step moves that
// over to `trigger`, before the save service's start step reads it (the execution-order table).

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "game/logic/base_trigger.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Trigger;

class TriggerNode : public TaskNode {
  public:
    /// Which of the trigger's bookmarks holds the critical nodes (On: OnAction, Off: OffAction). For
    /// reaching a checkpoint any firing of the trigger counts.
    BaseTrigger::TriggerAction triggerAction = BaseTrigger::TriggerAction::On;
    engine::Ref<Trigger> trigger;
    /// The older way of naming the trigger: an object carrying it. Cleared by the start step.
    engine::Ref<engine::GameObject> targetObject;

    void Start() override { UpdateLegacyObjectReference(); }
    /// When targetObject is set: trigger = its Trigger (none when it carries none), targetObject cleared.
    void UpdateLegacyObjectReference();
    void SetTrigger(Trigger* value);

    void OnExecute() override {}
    void FastForwardExecute() override {}
    /// The trigger's object name (the older reference read as the start step would), else "TriggerNode".
    std::string info() const override;

    const engine::Color& customNodeColor() const { return _customNodeColor; }

    static void RegisterType(engine::TypeBuilder<TriggerNode>& builder);

  private:
    engine::Color _customNodeColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace GameLogic
