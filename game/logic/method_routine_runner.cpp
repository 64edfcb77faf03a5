/*
 * Lets a node wait on a routine by wrapping it in a second one, which runs on the node's sequencer
 * and finishes the node once the inner routine ends. Run chooses between that wait and the
 * fast-forward path, where the node finishes in the call and leftover steps still go to Continue.
 * The run number handed to each wrapper ties it to the start that made it.
 */
#include "game/logic/method_routine_runner.h"

#include <exception>

#include "game/flow/boot/game_start.h"
#include "game/logic/sequencer.h"
#include "game/logic/task_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void MethodRoutineRunner::Run(TaskNode& node, const std::shared_ptr<engine::Routine>& routine,
                              const std::string& fastForwardName) {
    Sequencer* host = node.sequencer.Get();
    if (GameStart::FASTFORWARD) {
        bool more = false;
        try {
            // The start step, then one more: a routine that is done by then leaves nothing behind.
            more = routine->MoveNext() && routine->MoveNext();
        } catch (const std::exception& e) {
            D::Error("Sequencer", node.info(), ": the routine failed:", e.what(), &node);
            node.status = Node::Status::Error;
            return;
        }
        if (more) D::Error("Startup", "CANT FAST_FORWARD INENUMERATOR " + fastForwardName);
        node.Finish();
        if (more && host != nullptr)
            host->StartCoroutine(Continue(routine, engine::Ref<TaskNode>(&node), this, _run, true));
        return;
    }
    if (host == nullptr) {
        D::Error("Sequencer", node.info(), ": no sequencer to run the routine on", &node);
        node.status = Node::Status::Error;
        return;
    }
    if (host->StartCoroutine(Continue(routine, engine::Ref<TaskNode>(&node), this, _run, false)) == nullptr)
        node.status = Node::Status::Error;  // the scheduler said why
}

engine::Routine MethodRoutineRunner::Continue(std::shared_ptr<engine::Routine> routine,
                                              engine::Ref<TaskNode> node, const MethodRoutineRunner* owner,
                                              int run, bool resumed) {
    // The second MoveNext in Run already left a value in Current, so it is yielded before stepping
    // on; otherwise that wait would be lost.
    if (resumed) co_yield routine->Current();
    while (routine->MoveNext()) co_yield routine->Current();
    // The owner lives inside the node: it is read only while the node does.
    TaskNode* live = node.Get();
    // A wrapper made in run 1 finds 2 after the next NextRun and leaves the node alone. The
    // Running test keeps a node that fast-forward already finished from being finished again.
    if (live != nullptr && owner->_run == run && live->status == Node::Status::Running) live->Finish();
}

}  // namespace GameLogic
