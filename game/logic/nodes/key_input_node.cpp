/*
 * Polls the key in Update() and sends a press through the same path as a replay: the sequencer
 * plays from this node, then the node finishes.
 */
#include "game/logic/nodes/key_input_node.h"

#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void KeyInputNode::FastForwardExecute() {
    if (SequencerService::IsValid()) SequencerService::Instance()->PlayFromNode(this);
    Finish();
}

void KeyInputNode::Update() {
    // Without the flag the status is not looked at, so a press counts even after the node has
    // finished.
    if (waitInRunningState && status != Status::Running) return;
    // An unset key is ruled out before the input system is asked.
    if (keyCode != engine::KeyCode::None && engine::Input::GetKeyDown(keyCode)) FastForwardExecute();
}

std::string KeyInputNode::info() const {
    const std::string key =
        keyCode == engine::KeyCode::None ? std::string() : std::string(engine::KeyCodeName(keyCode));
    return "Key \"" + key + "\"";
}

void KeyInputNode::RegisterType(engine::TypeBuilder<KeyInputNode>& builder) {
    builder.Field("keyCode", &KeyInputNode::keyCode)
        .Field("waitInRunningState", &KeyInputNode::waitInRunningState);
}

}  // namespace GameLogic
