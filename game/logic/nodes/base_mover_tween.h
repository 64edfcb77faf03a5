#pragma once
// BaseMoverTween: the shared base of the tween nodes that move, turn, scale or resize one target. It
// holds the authored tween parameters; the move, rotate and scale kinds hand them to the scene's tween
// service and wait for its routine, and use their start form under the replay flag too.

#include <string>

#include "engine/core/routine.h"
#include "game/foundation/tween/tween_parameters.h"
#include "game/logic/nodes/tween_routine_runner.h"
#include "game/logic/task_node.h"

class TweenService;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class BaseMoverTween : public TaskNode {
  public:
    TweenParameters tweenParameters;

    /// The start form: a movement routine started under the flag has ended within the call.
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override { return "\xEF\x8A\x9D"; }  // U+F29D

    static void RegisterType(engine::TypeBuilder<BaseMoverTween>& builder);

  protected:
    /// The kind's name, then a line break and the target's object name when there is a target.
    std::string InfoWithTarget(const char* kind) const;
    /// A target to tween, or a "Sequencer" line and Error.
    bool CheckTarget();
    /// An enumeration value outside the kind's list: a "Sequencer" line and Error.
    void FailUnknownType(int value);
    /// The live tween service, or null (which gives no routine).
    static TweenService* Service();
    /// Waits for the routine through the wrapper (no routine: Error).
    void RunTween(engine::Routine routine) { _runner.Start(*this, std::move(routine)); }

  private:
    TweenRoutineRunner _runner;
};

}  // namespace GameLogic
