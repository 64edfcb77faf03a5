#pragma once
// TaskNode: the base of the logic-graph nodes that the scene's sequencer runs. A node starts (its normal
// form, or its fast-forward form while the replay flag is set, which must reach its end state within
// the call), may run over several frames, and finishes with a status that tells the sequencer whether
// to start the nodes after it.
//
// Until the sequencer runs graphs, whoever runs a node calls ExecuteTask the way the sequencer will:
// once to start it, then once a frame while it runs. Nodes start their routines on the scene's
// SequencerService component.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class TaskNode : public engine::Behaviour {
  public:
    /// Stored as a number. Stop: finished without starting the nodes after it; Error: failed, and
    /// counts as finished.
    enum class Status : std::int32_t { Idle = 0, Running = 1, Stop = 2, Finish = 3, Error = 4 };

    Status status = Status::Idle;
    /// Seconds of scaled game time at which the node last went to Running.
    float startedTime = 0.0f;

    /// One step of the status machine: a node Idle or stopped starts (Running, start time taken, then
    /// FastForwardExecute while GameStart::FASTFORWARD is set, else OnExecute); a running node ticks; a
    /// finished or failed node does nothing. Returns the status after the step.
    Status ExecuteTask();
    /// The node's normal start.
    virtual void OnExecute() {}
    /// The start under the replay flag: the node's end state at once.
    virtual void FastForwardExecute() = 0;
    /// One step a frame while Running.
    virtual void Tick() {}
    /// Finished, unless the node is in error.
    virtual void Finish();
    /// The node's label.
    virtual std::string info() const;

    bool hasFinished() const {
        return status == Status::Stop || status == Status::Finish || status == Status::Error;
    }

    static void RegisterType(engine::TypeBuilder<TaskNode>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::TaskNode::Status> {
    static constexpr engine::EnumName values[] = {
        {"Idle", 0}, {"Running", 1}, {"Stop", 2}, {"Finish", 3}, {"Error", 4}};
};
