#include "game/logic/task_node.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/game_start.h"

namespace GameLogic {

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
            status = Status::Running;
            startedTime = engine::Time::time();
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

std::string TaskNode::info() const {
    return gameObject() != nullptr ? gameObject()->name : std::string();
}

void TaskNode::RegisterType(engine::TypeBuilder<TaskNode>& builder) {
    builder.Field("status", &TaskNode::status).Field("startedTime", &TaskNode::startedTime);
}

}  // namespace GameLogic
