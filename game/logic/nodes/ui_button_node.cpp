/*
 * Ties a sequencer node to a button's click: the start step subscribes, a click or a fast-forward
 * plays the bookmark and finishes the node, and destruction unsubscribes.
 */
#include "game/logic/nodes/ui_button_node.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void UIButtonNode::Start() {
    TaskNode::Start();
    if (!button) button = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
    engine::Button* target = button.Get();
    if (target == nullptr) return;
    // Keeps the button really subscribed to, as the public field may name another one by the time
    // OnDestroy removes the listener.
    _listening = button;
    // The listener holds a reference, not a bare pointer, and resolves it on each click.
    _listenerId = target->onClick.AddListener([self = engine::Ref<UIButtonNode>(this)] {
        if (UIButtonNode* node = self.Get()) node->OnClick();
    });
}

void UIButtonNode::OnDestroy() {
    if (engine::Button* target = _listening.Get()) target->onClick.RemoveListener(_listenerId);
    _listening = {};
    TaskNode::OnDestroy();
}

void UIButtonNode::OnClick() {
    if (SequencerService::IsValid()) {
        const engine::Ref<SequencerService> service = SequencerService::Instance();
        if (Bookmark* target = bookmark.Get())
            service->PlayFromBookmark(target);
        else
            service->PlayFromNode(this);
    }
    Finish();
}

void UIButtonNode::RegisterType(engine::TypeBuilder<UIButtonNode>& builder) {
    builder.Field("button", &UIButtonNode::button).Field("bookmark", &UIButtonNode::bookmark);
}

}  // namespace GameLogic
