#pragma once
// TweenRoutineRunner: how the tween nodes wait for a tween-service routine. The routine is wrapped in
// one of the node's own: each of its steps advances the tween routine by one step and passes on what
// that waits for; once the tween routine has ended, the node finishes. The wrapper runs on the node's
// component, so switching that off stops it and leaves the node Running.

#include <memory>

#include "engine/core/routine.h"

namespace GameLogic {

class TaskNode;

class TweenRoutineRunner {
  public:
    /// No routine (an empty one): a "Sequencer" line, Error. Otherwise the wrapper starts, its first
    /// step inside the call. Under GameStart::FASTFORWARD the tween routine is then advanced once more
    /// and the node finishes in the call, whatever is left of the routine running on in the wrapper.
    void Start(TaskNode& node, engine::Routine routine);

  private:
    static engine::Routine Wrap(std::shared_ptr<engine::Routine> routine, TaskNode& node,
                                const TweenRoutineRunner& owner, int run);

    /// Counts the starts, so that a wrapper left over from an earlier run never finishes a later one.
    int _run = 0;
};

}  // namespace GameLogic
