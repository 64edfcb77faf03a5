#pragma once
// TriggerRecording and NodeRecording: one recorded firing of a critical trigger and one recorded start of
// a critical node, named by the scene ids the resume file keeps.

#include <string>

#include "game/logic/base_trigger.h"

namespace GameLogic {

struct TriggerRecording {
    std::string id;
    BaseTrigger::TriggerAction action = BaseTrigger::TriggerAction::On;

    bool operator==(const TriggerRecording&) const = default;
};

struct NodeRecording {
    std::string id;

    bool operator==(const NodeRecording&) const = default;
};

}  // namespace GameLogic
