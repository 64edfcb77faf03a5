#pragma once
// Level-graph nodes for the mother and the child: show or hide the mother's hat, choose how the child
// measures its distance to its parent, and hand the child over to tap control as a plain walker. A
// missing designer target gets a "Sequencer" line and Error, so the graph goes on.

#include <string>

#include "engine/core/object.h"
#include "game/characters/ai_child_follow_parent_behaviour_new.h"
#include "game/logic/task_node.h"

class AIMotherCharacter;

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class MotherEnableHatMode : public TaskNode {
  public:
    engine::Ref<AIMotherCharacter> targetCharacter;
    bool enable = true;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Enable Mum Hat" or "Disable Mum Hat".
    std::string info() const override { return enable ? "Enable Mum Hat" : "Disable Mum Hat"; }

    static void RegisterType(engine::TypeBuilder<MotherEnableHatMode>& builder);
};

/// Sets the follow measure of the first child character on childCharacter or below it.
class SwitchChildFollowMechanism : public TaskNode {
  public:
    engine::Ref<engine::GameObject> childCharacter;
    AIChildFollowParentBehaviourNew::FollowType childFollowMechanism =
        AIChildFollowParentBehaviourNew::FollowType::Manhattan;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }

    static void RegisterType(engine::TypeBuilder<SwitchChildFollowMechanism>& builder);
};

/// Finishes, then turns the scene's child into a plain walker on the child's locomotion that taps
/// command: the child component goes (whoever held it reads it as gone) and the walker registers for
/// tap navigation at its start step. The finish comes first so the graph goes on even when there is no
/// child to convert.
class ControlChild : public TaskNode {
  public:
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override { return "\xEF\x86\xAE"; }  // U+F1AE
};

}  // namespace GameLogic
