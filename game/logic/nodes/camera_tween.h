#pragma once
// CameraTween: blends the game camera's projection towards another camera's through the tween service
// and waits for the blend. The blend has no replay form: under the replay flag the node finishes at
// once while the projection goes on blending over the following frames.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/logic/nodes/tween_routine_runner.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CameraTween : public TaskNode {
  public:
    /// Carries the camera whose projection is the goal.
    engine::Ref<engine::GameObject> target;
    /// Scaled seconds.
    float duration = 1.0f;

    /// A target without a camera, or no tween service: a "Sequencer" line and Error.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override { return "\xEF\x80\xB0"; }  // U+F030

    static void RegisterType(engine::TypeBuilder<CameraTween>& builder);

  private:
    TweenRoutineRunner _runner;
};

}  // namespace GameLogic
