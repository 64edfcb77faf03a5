#pragma once
// SequencerService: the one runner of task nodes in a scene. Callers hand it a bookmark or a node; it
// begins the node at once and steps the running nodes every frame. When a node finishes, the nodes on
// its first output socket begin in the same call, so a chain of instant nodes completes at once.
//
// A node begun again while its own earlier begin is still under way on the call stack (a loop of
// nodes that finish at once, which fast-forward makes of every loop) waits for the next per-frame step
// instead of recursing without end.

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;
class Node;
class TaskNode;

class SequencerService : public Service<SequencerService> {
  public:
    /// While set, the per-frame step does nothing; the start step clears it.
    bool paused = false;

    SequencerService();

    void Start() override { paused = false; }
    void Update() override;

    /// PlayFromNode with the bookmark; nothing for none.
    void PlayFromBookmark(Bookmark* bookmark);
    /// Plays the bookmark on the live service; nothing without a service or a bookmark.
    static void PlayOnLiveService(Bookmark* bookmark);
    /// Begins the node unless it already runs; nothing for none.
    void PlayFromNode(TaskNode* node);
    /// Plays the node with its children suppressed for as long as the call lasts.
    void PlayNodeIsolated(TaskNode* node);
    /// Every running node back to Idle, untold; the running list empties.
    void Stop();
    void StopAndContinueFromBookmark(Bookmark* bookmark);
    /// Plays the bookmark, then waits a frame at a time until it has finished playing, or until a stop
    /// put its nodes back to Idle (they would never finish then).
    engine::Routine RunBookmark(Bookmark* bookmark);
    /// The oldest running node; with none, an error line and null.
    Node* GetCurrentRunningNode();
    bool isPlaying() const { return _isPlaying; }
    /// The per-frame step's work; others may pump the sequencer through it.
    void UpdateSequencer();
    /// Walks the running list for diagnostics.
    void DebugOutRunningNodes() const;

    const std::vector<engine::Ref<TaskNode>>& nodesRunning() const { return _nodesRunning; }

    static void RegisterType(engine::TypeBuilder<SequencerService>& builder);

  private:
    void BeginNodeExecution(TaskNode* node);
    void StartChildren(TaskNode* node);
    bool IsRunning(const TaskNode* node) const;
    bool IsOnChain(const TaskNode* node) const;
    void RemoveRunning(const TaskNode* node);
    void BeginDeferred();
    void RefreshPlaying();

    std::vector<engine::Ref<TaskNode>> _nodesRunning;
    /// Nodes whose begin or whose children's begin is under way on the call stack, outermost first.
    std::vector<TaskNode*> _chain;
    /// Nodes begun again inside their own chain; begun at the next per-frame step.
    std::vector<engine::Ref<TaskNode>> _deferred;
    std::vector<engine::Ref<TaskNode>> _deferredNow;
    bool _isPlaying = false;
    /// Counts the stops that emptied the running list: a RunBookmark that a stop cut off ends.
    int _stops = 0;
};

}  // namespace GameLogic
