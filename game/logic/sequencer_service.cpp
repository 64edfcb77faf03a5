/*
 * Runs task nodes depth first: a node executes as soon as it is begun, and if it finishes within
 * that call its children begin before control returns. Nodes that need longer stay in the running
 * list, which the per-frame step walks from newest to oldest until a full pass changes nothing.
 * The chain holds the nodes whose begin is still on the call stack, so a loop back to one of them
 * is parked in the deferred list. The playing flag gates the per-frame step and must be refreshed
 * after either list changes.
 */
#include "game/logic/sequencer_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/task_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {
// A starting reserve, not a limit: the lists grow past 100 entries when a graph needs it.
constexpr std::size_t kRunningCapacity = 100;
}  // namespace

SequencerService::SequencerService() {
    _nodesRunning.reserve(kRunningCapacity);
    _chain.reserve(kRunningCapacity);
    _deferred.reserve(kRunningCapacity);
    _deferredNow.reserve(kRunningCapacity);
}

void SequencerService::Update() {
    if (_isPlaying && !paused) UpdateSequencer();
}

void SequencerService::PlayFromBookmark(Bookmark* bookmark) {
    if (bookmark != nullptr) PlayFromNode(bookmark);
}

void SequencerService::PlayOnLiveService(Bookmark* bookmark) {
    if (bookmark == nullptr) return;
    if (const engine::Ref<SequencerService> service = Instance()) service->PlayFromBookmark(bookmark);
}

void SequencerService::PlayFromNode(TaskNode* node) {
    if (node != nullptr) BeginNodeExecution(node);
}

void SequencerService::PlayNodeIsolated(TaskNode* node) {
    if (node == nullptr) return;
    // Executing the node may destroy it, so the flag is cleared through this reference and not
    // through the raw pointer. A node still running after the call starts its children as usual
    // when it finishes later.
    const engine::Ref<TaskNode> keep(node);
    node->isolated = true;
    PlayFromNode(node);
    if (TaskNode* live = keep.Get()) live->isolated = false;
}

// Leaves _chain alone, because its entries belong to begins still on the call stack, and each of
// those pops its own.
void SequencerService::Stop() {
    if (!_isPlaying) return;
    for (const engine::Ref<TaskNode>& ref : _nodesRunning)
        if (TaskNode* node = ref.Get()) node->status = TaskNode::Status::Idle;
    _nodesRunning.clear();
    _deferred.clear();
    _isPlaying = false;
    ++_stops;
}

// The stop must come first: a bookmark that is still in the running list would otherwise be
// skipped by BeginNodeExecution.
void SequencerService::StopAndContinueFromBookmark(Bookmark* bookmark) {
    Stop();
    PlayFromBookmark(bookmark);
}

engine::Routine SequencerService::RunBookmark(Bookmark* bookmark) {
    const engine::Ref<Bookmark> target(bookmark);
    // Taken before the play, so that a stop made by the bookmark's own chain during PlayFromNode
    // also ends the wait.
    const int stops = _stops;
    PlayFromNode(bookmark);
    while (true) {
        // The bookmark can be destroyed between frames, so it is looked up again on each turn. One
        // that finishes inside PlayFromNode ends the routine without a yield.
        const Bookmark* live = target.Get();
        if (live == nullptr || live->HasFinishedPlaying() || _stops != stops) co_return;
        co_yield nullptr;
    }
}

Node* SequencerService::GetCurrentRunningNode() {
    for (const engine::Ref<TaskNode>& ref : _nodesRunning)
        if (TaskNode* node = ref.Get()) return node;
    D::Error("GetCurrentRunningNode :: This sequencer is not running!", this);
    return nullptr;
}

void SequencerService::DebugOutRunningNodes() const {
    for (const engine::Ref<TaskNode>& ref : _nodesRunning)
        if (const TaskNode* node = ref.Get()) D::Log("Sequencer", "Running", node->info(), node);
}

bool SequencerService::IsRunning(const TaskNode* node) const {
    for (const engine::Ref<TaskNode>& ref : _nodesRunning)
        if (ref.Get() == node) return true;
    return false;
}

bool SequencerService::IsOnChain(const TaskNode* node) const {
    return std::find(_chain.begin(), _chain.end(), node) != _chain.end();
}

void SequencerService::RemoveRunning(const TaskNode* node) {
    for (std::size_t i = _nodesRunning.size(); i-- > 0;) {
        if (_nodesRunning[i].Get() == node) {
            _nodesRunning.erase(_nodesRunning.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Deferred nodes count as playing: with an empty running list, the next per-frame step must still
// run to begin them.
void SequencerService::RefreshPlaying() {
    _isPlaying = !_nodesRunning.empty() || !_deferred.empty();
}

// Takes one of three paths: a running node is left alone, a node on the chain is deferred, and any
// other begins now. Example with instant nodes A and B in a loop: A finishes and leaves the
// running list, B begins and finishes, then A comes up again. It is no longer running but still on
// the chain, so it is queued and the call unwinds.
void SequencerService::BeginNodeExecution(TaskNode* node) {
    if (IsRunning(node)) {
        RefreshPlaying();
        return;
    }
    if (IsOnChain(node)) {
        // A loop that closes within one call: the node begins again at the next per-frame step.
        bool queued = false;
        for (const engine::Ref<TaskNode>& ref : _deferred) queued = queued || ref.Get() == node;
        if (!queued) _deferred.emplace_back(node);
        _isPlaying = true;
        return;
    }
    const engine::Ref<TaskNode> keep(node);
    // Listed before it executes, so a begin of the same node from inside its own start finds it
    // running and does nothing.
    _nodesRunning.push_back(keep);
    _isPlaying = true;
    _chain.push_back(node);
    node->BeginExecute();
    if (keep && node->hasFinished()) {
        // Removed before the children begin; otherwise a loop back to this node would look like a
        // node still running and would be dropped instead of deferred. An Error status still leads
        // on to the children, and only Stop holds them back.
        RemoveRunning(node);
        if (node->status != TaskNode::Status::Stop) StartChildren(node);
    } else if (!keep) {
        RemoveRunning(node);
    }
    _chain.pop_back();
    RefreshPlaying();
}

void SequencerService::StartChildren(TaskNode* node) {
    if (node->isolated) return;
    const std::vector<engine::Ref<Node>>* children = node->GetChildNodes();
    if (children == nullptr) return;
    // BeginNodeExecution has already put the node on the chain, but UpdateSequencer has not.
    // Pushing it here lets a loop back to a node that ran over several frames be deferred too.
    const bool pushed = !IsOnChain(node);
    if (pushed) _chain.push_back(node);
    // Graphs are not edited while a scene plays, so the socket's list stays as it is during the loop.
    for (std::size_t i = 0; i < children->size(); ++i) {
        // Empty references and nodes that are not task nodes fail the cast and are skipped.
        if (auto* child = dynamic_cast<TaskNode*>((*children)[i].Get())) BeginNodeExecution(child);
    }
    if (pushed) _chain.pop_back();
}

void SequencerService::BeginDeferred() {
    if (_deferred.empty()) return;
    // Swapped out before the walk, so a node that loops round again is queued for the following
    // step and does not change the list being walked.
    _deferredNow.swap(_deferred);
    for (const engine::Ref<TaskNode>& ref : _deferredNow)
        if (TaskNode* node = ref.Get()) BeginNodeExecution(node);
    _deferredNow.clear();
}

void SequencerService::UpdateSequencer() {
    if (!_isPlaying) return;
    BeginDeferred();
    bool again = true;
    while (again) {
        again = false;
        // Walking down keeps the index valid when a step begins new nodes, since they are appended
        // above it. After a restart the pass begins again at the end, so a node can be stepped
        // more than once in one call. With A and B listed, B steps, A finishes, and B steps again.
        for (std::size_t i = _nodesRunning.size(); i-- > 0;) {
            TaskNode* node = _nodesRunning[i].Get();
            if (node == nullptr) {
                // Destroyed with its scene object while running: it can no longer finish.
                _nodesRunning.erase(_nodesRunning.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                break;
            }
            node->ExecuteTask();
            // A step that stopped the sequencer (or replaced what ran) shortened the list under the
            // pass: start again from the new end rather than read past it.
            if (i >= _nodesRunning.size() || _nodesRunning[i].Get() != node) {
                again = true;
                break;
            }
            if (node->hasFinished()) {
                _nodesRunning.erase(_nodesRunning.begin() + static_cast<std::ptrdiff_t>(i));
                if (node->status != TaskNode::Status::Stop) StartChildren(node);
                again = true;
                break;
            }
        }
    }
    RefreshPlaying();
}

void SequencerService::RegisterType(engine::TypeBuilder<SequencerService>& builder) {
    builder.Field("paused", &SequencerService::paused)
        .Method("PlayFromBookmark", &SequencerService::PlayFromBookmark, {"bookmark"})
        .Method("PlayFromNode", &SequencerService::PlayFromNode, {"node"})
        .Method("PlayNodeIsolated", &SequencerService::PlayNodeIsolated, {"node"})
        .Method("Stop", &SequencerService::Stop)
        .Method("StopAndContinueFromBookmark", &SequencerService::StopAndContinueFromBookmark, {"bookmark"})
        .Method("isPlaying", &SequencerService::isPlaying);
}

}  // namespace GameLogic
