#pragma once
// TaskNode: the base of the logic-graph nodes that the scene's sequencer service runs. A node starts
// (its normal form, or its fast-forward form while GameStart::FASTFORWARD is set, which must reach its
// end state within the call), may run over several frames, and finishes with a status that tells the
// sequencer whether to start the nodes after it.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/logic/node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class TaskNode : public Node {
  public:
    /// Seconds of scaled game time at which the node last went to Running.
    float startedTime = 0.0f;
    /// While set, a node that finishes does not start its children (set around one isolated play).
    bool isolated = false;

    /// The sequencer's only way to start a node: Idle, published to the save service (not while
    /// fast-forwarding), then one ExecuteTask.
    void BeginExecute();
    /// One step of the status machine: a node Idle or stopped starts (Running, start time taken, then
    /// FastForwardExecute while GameStart::FASTFORWARD is set, else OnExecute); a running node ticks; a
    /// finished or failed node does nothing. Returns the status after the step.
    virtual Status ExecuteTask();
    /// The node's normal start.
    virtual void OnExecute() {}
    /// Finished, unless the node is in error.
    virtual void Finish();
    /// Nothing in the game calls it; kept for node kinds that define it.
    virtual void OnStop() {}
    /// One step a frame while Running.
    virtual void Tick() {}
    /// The start under the replay flag: the node's end state at once.
    virtual void FastForwardExecute() = 0;

    bool hasFinished() const {
        return status == Status::Stop || status == Status::Finish || status == Status::Error;
    }
    /// Game time since startedTime while Running, else 0.
    float elapsedTime() const;
    /// The current scaled game time.
    static float time();

    /// The first node whose id is exactly `searchId`; null when none.
    static TaskNode* FindNodeById(std::string_view searchId, std::span<TaskNode* const> nodes);

    static void RegisterType(engine::TypeBuilder<TaskNode>& builder);
};

}  // namespace GameLogic
