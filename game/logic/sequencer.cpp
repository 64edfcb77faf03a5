#include "game/logic/sequencer.h"

#include <vector>

#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/node.h"
#include "game/logic/socket.h"

namespace GameLogic {

namespace {

/// The node above: the parent of the far end of the first input socket's first noodle.
Node* ParentOf(const Node* node) {
    const Socket* input = node->firstInputSocket();
    if (input == nullptr || !input->isConnected()) return nullptr;
    const Socket* far = input->getFirstOtherSocketConnected();
    return far != nullptr ? far->parent.Get() : nullptr;
}

/// Walks up from `node` through first inputs, calling `visit` on every node reached (not the start).
/// Returns the top node. A loop without a top ends the walk where it is found to close (the slow and
/// fast walkers meet), so a graph drawn in a ring never hangs.
template <class Visit>
Node* WalkUp(Node* node, Visit&& visit) {
    Node* current = node;
    Node* slow = node;
    bool advanceSlow = false;
    while (Node* parent = ParentOf(current)) {
        current = parent;
        if (visit(current)) return current;
        if (advanceSlow) slow = ParentOf(slow);
        advanceSlow = !advanceSlow;
        if (slow == current) break;
    }
    return current;
}

}  // namespace

void Sequencer::InitNodes() {
    for (const engine::Ref<Node>& ref : nodes)
        if (Node* node = ref.Get()) node->OnInit();
}

void Sequencer::FixMergedSequencers() {
    std::vector<Sequencer*> sequencers;
    engine::FindObjectsOfType(sequencers);
    for (Sequencer* sequencer : sequencers) sequencer->InitNodes();
}

Node* Sequencer::GetNode(std::string_view name) const {
    for (const engine::Ref<Node>& ref : nodes)
        if (Node* node = ref.Get(); node != nullptr && node->name == name) return node;
    return nullptr;
}

Bookmark* Sequencer::GetFirstBookmarkForNode(Node* node) {
    if (node == nullptr) return nullptr;
    Bookmark* found = nullptr;
    Node* top = WalkUp(node, [&](Node* above) {
        found = dynamic_cast<Bookmark*>(above);
        return found != nullptr;
    });
    if (found != nullptr) return found;
    return dynamic_cast<Bookmark*>(top);
}

Bookmark* Sequencer::GetTopMostBookmarkForNode(Node* node) {
    if (node == nullptr) return nullptr;
    Bookmark* last = nullptr;
    Node* top = WalkUp(node, [&](Node* above) {
        if (auto* bookmark = dynamic_cast<Bookmark*>(above)) last = bookmark;
        return false;
    });
    if (auto* bookmark = dynamic_cast<Bookmark*>(top)) return bookmark;
    return last;
}

bool Sequencer::hasInvalidNodes() const {
    for (const engine::Ref<Node>& ref : nodes)
        if (const Node* node = ref.Get(); node != nullptr && node->hasInvalidData) return true;
    return false;
}

void Sequencer::RegisterType(engine::TypeBuilder<Sequencer>& builder) {
    builder.Field("position", &Sequencer::position)
        .Field("zoomScale", &Sequencer::zoomScale)
        .Field("nodes", &Sequencer::nodes)
        .Field("editerFollowSockets", &Sequencer::editerFollowSockets)
        .Field("hideComponents", &Sequencer::hideComponents)
        .Method("InitNodes", &Sequencer::InitNodes);
}

}  // namespace GameLogic
