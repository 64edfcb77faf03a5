/*
 * Starts the logic graph from this node through the sequencer service, using _frameCount to tell
 * the first step from later ones.
 */
#include "game/logic/game_start_node.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void GameStartNode::Update() {
    if (GameStart::FASTFORWARD) return;
    // The count goes 0, 1, 2 and then stays; only the step that finds 0 plays the node.
    if (_frameCount > 1) return;
    const bool first = _frameCount == 0;
    ++_frameCount;
    if (first) {
        if (const engine::Ref<SequencerService> service = SequencerService::Instance())
            service->PlayFromNode(this);
    }
}

void GameStartNode::FastForwardExecute() {
    // Any value above 1 makes Update return before it can play the node.
    _frameCount = 3;
    Finish();
}

void GameStartNode::RegisterType(engine::TypeBuilder<GameStartNode>& builder) {
    builder.Field("_frameCount", &GameStartNode::_frameCount, engine::FieldFlags::Private);
}

}  // namespace GameLogic
