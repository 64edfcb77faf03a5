/*
 * Lists the task nodes below a bookmark and answers from their statuses whether playback has
 * ended. PopulateChildNodes rebuilds two lists by a depth-first walk: one entry per path for
 * callers, and one entry per node for HasFinishedPlaying. The lists are a snapshot, so connections
 * changed after OnInit show up only when PopulateChildNodes runs again.
 */
#include "game/logic/bookmark.h"

#include <algorithm>

#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/socket.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

std::string Bookmark::icon() const {
    return "\xEF\x80\xAE";  // U+F02E
}

void Bookmark::OnInit() {
    if (name.empty()) name = defaultBookmarkName;
    PopulateChildNodes();
}

void Bookmark::AddDistinct(TaskNode* node) {
    for (const engine::Ref<TaskNode>& seen : _distinctChildNodes)
        if (seen.Get() == node) return;
    _distinctChildNodes.emplace_back(node);
}

void Bookmark::PopulateChildNodes() {
    _childNodes.clear();
    _distinctChildNodes.clear();
    const Socket* output = firstOutputSocket();
    if (output == nullptr) return;
    const std::vector<Socket*> far = output->GetOtherConnectedSockets();
    std::vector<const Node*> path;
    bool capped = false;
    for (Socket* socket : far) {
        auto* child = dynamic_cast<TaskNode*>(socket->parent.Get());
        if (child == nullptr) {
            const engine::TypeInfo* type = engine::TypeRegistry::FindFor(typeid(*socket));
            D::Log("Found null socket " + std::to_string(far.size()) + " " +
                   (type != nullptr ? type->FullName() : std::string("GameLogic.Socket")));
            continue;
        }
        // If the output leads to A and B, and both lead to C, _childNodes becomes A, C, B, C and
        // _distinctChildNodes becomes A, C, B.
        RecurseChildNode(child, path, capped);
    }
    if (capped)
        D::Warn("Sequencer", "Bookmark lists only the first", static_cast<int>(kMaxChildNodes),
                "paths of the nodes below it", this);
}

void Bookmark::RecurseChildNode(TaskNode* node, std::vector<const Node*>& path, bool& capped) {
    if (node == this) return;
    // A loop that misses the bookmark ends where it closes on the current path.
    if (std::find(path.begin(), path.end(), node) != path.end()) return;
    if (_childNodes.size() >= kMaxChildNodes) {
        capped = true;
        // Past the cap only the distinct order is still built, and a node already listed has had
        // everything below it listed: its paths need no second walk.
        for (const engine::Ref<TaskNode>& seen : _distinctChildNodes)
            if (seen.Get() == node) return;
    } else {
        _childNodes.emplace_back(node);
    }
    AddDistinct(node);
    const std::vector<engine::Ref<Node>>* children = node->GetChildNodes();
    if (children == nullptr) return;
    path.push_back(node);
    for (const engine::Ref<Node>& ref : *children)
        if (auto* child = dynamic_cast<TaskNode*>(ref.Get())) RecurseChildNode(child, path, capped);
    // Undoes the push above, so that siblings do not take this node for one of their ancestors.
    path.pop_back();
}

// The first node that is neither finished nor failed decides, so order matters: Stop before
// Running gives true, Running before Stop gives false. Nodes destroyed since the walk are skipped.
bool Bookmark::HasFinishedPlaying() const {
    for (const engine::Ref<TaskNode>& ref : _distinctChildNodes) {
        const TaskNode* node = ref.Get();
        if (node == nullptr || node == this) continue;
        switch (node->status) {
            case Status::Idle:
            case Status::Running:
                return false;
            case Status::Stop:
                return true;
            case Status::Finish:
            case Status::Error:
                break;
        }
    }
    return true;
}

void Bookmark::RegisterType(engine::TypeBuilder<Bookmark>& builder) {
    builder.Field("backgroundColor", &Bookmark::backgroundColor)
        .Method("HasFinishedPlaying", &Bookmark::HasFinishedPlaying)
        .Method("PopulateChildNodes", &Bookmark::PopulateChildNodes);
}

}  // namespace GameLogic
