/*
 * Reads the node graph as a single chain going upward and picks out what a play-through needs.
 * BuildSequence repeats the step made by ParentOf and turns the result top first;
 * CollectPlayThrough then sorts that list into triggers and one checkpoint. The playing itself is
 * handed to LogicPlayer.
 */
#include "game/logic/checkpoint_sequencer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/reflect/type_builder.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/logic_player.h"
#include "game/logic/node.h"
#include "game/logic/socket.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

// Null ends the walk: no input socket, no connection, or a far socket or parent that is gone. Only
// the first connection is followed, so a node with two parents has one of them ignored.
Node* ParentOf(const Node* node) {
    const Socket* input = node->firstInputSocket();
    if (input == nullptr || !input->isConnected()) return nullptr;
    const Socket* far = input->getFirstOtherSocketConnected();
    return far != nullptr ? far->parent.Get() : nullptr;
}

}  // namespace

std::vector<Node*> CheckpointSequencer::BuildSequence(Node* node) {
    std::vector<Node*> sequence;
    std::unordered_set<const Node*> listed;
    // The insert fails for a node already listed, which ends a ring. If C has parent B, B has A
    // and A has C, a walk from C lists C, B, A and stops, giving A, B, C after the reversal.
    for (Node* current = node; current != nullptr && listed.insert(current).second;
         current = ParentOf(current))
        sequence.push_back(current);
    std::reverse(sequence.begin(), sequence.end());
    return sequence;
}

CheckpointSequencer::PlayThrough CheckpointSequencer::CollectPlayThrough() const {
    PlayThrough playThrough;
    for (Node* node : BuildSequence(runToNode.Get())) {
        // The list runs top first, so a later checkpoint replaces an earlier one and the nearest
        // remains. Triggers above the earlier one are still collected.
        if (auto* checkpoint = dynamic_cast<CheckpointNode*>(node)) playThrough.checkpoint = checkpoint;
        auto* triggerNode = dynamic_cast<TriggerNode*>(node);
        if (triggerNode == nullptr) continue;
        if (!triggerNode->trigger)
            D::Error("Node " + triggerNode->name + " has null trigger action! Skipping trigger");
        else
            playThrough.triggerNodes.push_back(triggerNode);
    }
    return playThrough;
}

void CheckpointSequencer::PlayEditorCheckpoints() {
    LogicPlayer::PlayEditorCheckpoints(*this);
}

void CheckpointSequencer::RegisterType(engine::TypeBuilder<CheckpointSequencer>& builder) {
    builder.Field("runToNode", &CheckpointSequencer::runToNode)
        .Field("_state", &CheckpointSequencer::_state)
        .Method("PlayEditorCheckpoints", &CheckpointSequencer::PlayEditorCheckpoints);
}

}  // namespace GameLogic
