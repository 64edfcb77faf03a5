#pragma once
// ExecutionNodePortrait: a gate of a logic graph that lets its chain go on only while the game runs in
// portrait; in landscape it ends with Stop, so the nodes after it are not begun. The orientation tools
// recognise it by its marker interface and read its descriptive queries.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/logic/task_node.h"
#include "tavik-common/orientation-override/i_orientation_override_runtime.h"

namespace GameLogic {

class ExecutionNodePortrait : public TaskNode, public TavikCommon::IOrientationOverrideRuntime {
  public:
    /// Finish, then Stop unless the game is in portrait; the same under fast-forward.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Executes Only In Portrait"; }

    // The orientation tools' descriptive queries.
    /// None once the node is destroyed.
    engine::Ref<engine::GameObject> GetGameObject() const;
    std::string_view GetShortName() const { return "RT"; }
    bool IsRealTime() const { return true; }
    bool UsesOverrides() const { return true; }
    std::string_view GetDescription() const { return "ExecutionNodePortrait"; }
};

}  // namespace GameLogic
