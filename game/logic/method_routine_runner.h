#pragma once
// MethodRoutineRunner: how a method-call node waits for the routine its method returned. The routine
// runs on the graph's sequencer inside a wrapper that passes on what it waits for, so the node waits as
// long, and finishes the node when the routine ends. Under GameStart::FASTFORWARD the node finishes in
// the call; a routine with steps left after its start step is reported and runs on.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace GameLogic {

class TaskNode;

class MethodRoutineRunner {
  public:
    /// Called at each start of the node, so a routine of an earlier run never finishes a later one.
    void NextRun() { ++_run; }

    /// Runs routine for node. fastForwardName names the method ("object:Class:Method") in the line
    /// logged when a replay cannot finish the routine at once.
    void Run(TaskNode& node, const std::shared_ptr<engine::Routine>& routine,
             const std::string& fastForwardName);

  private:
    static engine::Routine Continue(std::shared_ptr<engine::Routine> routine, engine::Ref<TaskNode> node,
                                    const MethodRoutineRunner* owner, int run, bool resumed);

    int _run = 0;
};

}  // namespace GameLogic
