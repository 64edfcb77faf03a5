#include "game/logic/nodes/tween_routine_runner.h"

#include <utility>

#include "engine/core/object.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/task_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void TweenRoutineRunner::Start(TaskNode& node, engine::Routine routine) {
    if (!routine.Valid()) {
        D::Error("Sequencer", node.info(),
                 ": the tween service gave no routine; is there a TweenService in the scene?", &node);
        node.status = TaskNode::Status::Error;
        return;
    }
    const int run = ++_run;
    auto shared = std::make_shared<engine::Routine>(std::move(routine));
    if (node.StartCoroutine(Wrap(shared, node, *this, run)) == nullptr) {
        node.status = TaskNode::Status::Error;  // the scheduler said why
        return;
    }
    if (GameStart::FASTFORWARD) {
        // A movement routine has normally ended in the wrapper's first step; the camera blend goes on.
        shared->MoveNext();
        if (node.status == TaskNode::Status::Running) node.Finish();
    }
}

engine::Routine TweenRoutineRunner::Wrap(std::shared_ptr<engine::Routine> routine, TaskNode& node,
                                         const TweenRoutineRunner& owner, int run) {
    // The wrapper runs on the node's component, so the node (and `owner`, a member of it) outlive it.
    while (routine->MoveNext()) co_yield routine->Current();
    if (owner._run == run && node.status == TaskNode::Status::Running) node.Finish();
}

}  // namespace GameLogic
