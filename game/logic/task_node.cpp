/*
 * Moves a node through its statuses: a begin resets it and takes the first step, and later steps
 * tick it while it is Running. The fast-forward flag decides both what the save service is told
 * and which start method runs.
 */
#include "game/logic/task_node.h"

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/save_service.h"

namespace GameLogic {

void TaskNode::BeginExecute() {
    // A node that ended in Finish or Error would be ignored by ExecuteTask, so this reset is what
    // lets it play again.
    status = Status::Idle;
    if (!GameStart::FASTFORWARD) {
        if (const engine::Ref<SaveService> save = SaveService::Instance()) save->PublishNode(this);
    } else if (SaveService::IsValid()) {
        SaveService::Instance()->NoteReplayedStart(this);
    }
    ExecuteTask();
}

TaskNode::Status TaskNode::ExecuteTask() {
    switch (status) {
        case Status::Finish:
        case Status::Error:
            break;
        case Status::Running:
            Tick();
            break;
        case Status::Idle:
        case Status::Stop:
            // Set before the start method runs, so that a Finish or Error set inside it is kept.
            status = Status::Running;
            startedTime = time();
            if (GameStart::FASTFORWARD)
                FastForwardExecute();
            else
                OnExecute();
            break;
    }
    return status;
}

void TaskNode::Finish() {
    if (status != Status::Error) status = Status::Finish;
}

float TaskNode::elapsedTime() const {
    return status == Status::Running ? time() - startedTime : 0.0f;
}

float TaskNode::time() {
    return engine::Time::time();
}

TaskNode* TaskNode::FindNodeById(std::string_view searchId, std::span<TaskNode* const> nodes) {
    for (TaskNode* node : nodes)
        if (node != nullptr && node->Id() == searchId) return node;
    return nullptr;
}

void TaskNode::RegisterType(engine::TypeBuilder<TaskNode>& builder) {
    builder.Field("startedTime", &TaskNode::startedTime)
        .Field("isolated", &TaskNode::isolated)
        .Method("BeginExecute", &TaskNode::BeginExecute)
        .Method("Finish", &TaskNode::Finish);
}

}  // namespace GameLogic
