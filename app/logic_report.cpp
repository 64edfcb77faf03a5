/*
 * Turns changes in task node state into console lines by comparing each node with the status and
 * start time remembered from the previous look. The first report after a scene change collects the
 * nodes, and each report then stores what it saw as the basis for the next one.
 */
#include "app/logic_report.h"

#include <cstdio>

#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/node.h"
#include "game/logic/sequencer.h"
#include "game/logic/task_node.h"

namespace app {

namespace {

using Status = GameLogic::Node::Status;

std::string StatusName(Status status) {
    for (const engine::EnumName& entry : engine::EnumNames<Status>::values)
        if (entry.value == static_cast<std::int32_t>(status)) return std::string(entry.name);
    return "?";
}

}  // namespace

void LogicReport::Gather() {
    _gathered = true;
    std::vector<GameLogic::Sequencer*> graphs;
    engine::FindObjectsOfType(graphs);
    for (GameLogic::Sequencer* graph : graphs) {
        for (const engine::Ref<GameLogic::Node>& ref : graph->nodes) {
            auto* task = dynamic_cast<GameLogic::TaskNode*>(ref.Get());
            if (task == nullptr) continue;
            // Starting from Idle makes a node that is already running at the first look count as
            // begun in that frame.
            _nodes.push_back({engine::Ref<GameLogic::TaskNode>(task), static_cast<int>(Status::Idle), 0.0f});
        }
    }
}

void LogicReport::AfterFrame() {
    if (!_gathered) Gather();
    // The frame just run; the count has moved on past it.
    const int frame = engine::Time::frameCount() - 1;
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    for (Seen& seen : _nodes) {
        const GameLogic::TaskNode* node = seen.node.Get();
        if (node == nullptr) continue;
        const auto before = static_cast<Status>(seen.status);
        const bool wasIdle = before == Status::Idle;
        // A changed start time catches a restart that never shows as Idle: Running since 2.0, then
        // Running since 5.0, is begun again.
        const bool begun = node->status != Status::Idle && (wasIdle || node->startedTime != seen.startedTime);
        // A node that goes from Idle to finished within one frame gets both lines, begun first.
        const bool finished = node->hasFinished() && (begun || before == Status::Running);
        if (begun) _sink(prefix + std::string("logic: ") + node->name + " begun");
        if (finished)
            _sink(prefix + std::string("logic: ") + node->name + " finished (" + StatusName(node->status) +
                  ")");
        seen.status = static_cast<int>(node->status);
        seen.startedTime = node->startedTime;
    }
}

}  // namespace app
