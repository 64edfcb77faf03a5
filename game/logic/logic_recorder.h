#pragma once
// LogicRecorder: what lets a player leave a level scene and come back to its last checkpoint. Owned by
// the scene's SaveService and built from the scene's checkpoint graph: its checkpoint nodes are the
// checkpoints, its trigger nodes name the critical triggers. Firings of critical triggers and starts of
// critical nodes go to scratch histories; once a checkpoint is reached and the logic has come to rest,
// the scratch histories are appended to the safe ones, which are what the resume file stores.
//
// Without a checkpoint graph the recorder is disabled: nothing is recorded, saved or loaded.
//
// Choices where the behaviour was open:
//  - The commit waits while a critical node is Running, not for every critical node to be Finish: a
//    critical node that never ran (Idle) would otherwise block every commit while anything else plays.
//  - Saved node ids are replayed only when they are critical in this scene; others are skipped with a
//    line (any task node's fast-forward form could otherwise be run from a file).
//  - The walk up from a checkpoint and the critical-node walks stop at a node they already passed.
//  - The histories are not capped: a repeatable critical trigger adds an entry for each firing, as the
//    replay must fire it as often to reach the same state.

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"
#include "game/logic/checkpoint.h"
#include "game/logic/trigger_recording.h"

namespace GameLogic {

class Bookmark;
class CheckpointSequencer;
class Node;
class Trigger;

class LogicRecorder {
  public:
    static constexpr const char* RECORD_TITLE = "SaveResume";
    static constexpr const char* RECORDING_ENABLED = "LogicRecordingEnabled";
    /// The starting room of the histories and the checkpoint list: a level's play adds fewer entries
    /// between two commits, so publications allocate nothing in practice.
    static constexpr std::size_t kInitialCapacity = 100;

    explicit LogicRecorder(CheckpointSequencer* checkpointSequencer);

    /// PopulateCheckpoints, then PopulateCriticalTriggersAndNodes; nothing when disabled.
    void Start();

    void PublishTrigger(const Trigger* trigger, BaseTrigger::TriggerAction action);
    void PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action);
    void PublishNode(const Node* node);
    void PublishNode(const std::string& id);

    /// The commit rule, every frame.
    void UpdateSaveData();
    /// Writes the resume file when enabled and both safe histories hold entries.
    void Save();
    /// The resume file text of the safe histories.
    std::string BuildJson();
    /// Writes the text as the active scene's resume file, creating the persistent data folder when it is
    /// missing. False, with one "SaveResume" error line, when the write fails: the older file is kept.
    static bool WriteFileToDisk(const std::string& content);

    /// False, with an error line, at the first saved trigger id that is not critical here.
    bool CheckTriggersData(std::span<const std::string> savedTriggerIds) const;
    /// The replay and restore of a read resume file; nothing when disabled.
    void Load(const std::string& checkpointId, std::span<const TriggerRecording> triggers,
              std::span<const NodeRecording> nodes);

    static void DeleteTriggerHistoryForScene(const std::string& scenePath);
    static bool TriggerHistoryExistsForScene(const std::string& scenePath);
    /// The active scene's resume file text; empty when absent or unreadable.
    static std::string LoadFileFromDisk();
    static Trigger* GetTriggerById(const std::string& id, std::span<Trigger* const> triggers);

    bool isEnabled() const { return _isEnabled; }
    CheckpointSequencer* checkpointSequencer() const { return _checkpointSequencer.Get(); }
    bool IsCriticalTrigger(const std::string& id) const { return _criticalTriggerIdToName.contains(id); }
    bool IsCriticalNode(const std::string& id) const { return _criticalNodeIdToName.contains(id); }
    const std::vector<engine::Ref<Trigger>>& criticalTriggers() const { return _criticalTriggers; }
    const std::vector<engine::Ref<Node>>& criticalNodes() const { return _criticalNodes; }
    const std::vector<Checkpoint>& checkpoints() const { return _checkpoints; }
    const std::vector<TriggerRecording>& safeTriggerHistory() const { return _safeTriggerHistory; }
    const std::vector<TriggerRecording>& scratchTriggerHistory() const { return _scratchTriggerHistory; }
    const std::vector<NodeRecording>& safeNodeHistory() const { return _safeNodeHistory; }
    const std::vector<NodeRecording>& scratchNodeHistory() const { return _scratchNodeHistory; }
    const std::string& safeLastCheckpoint() const { return _safeLastCheckpoint; }
    const std::string& scratchLastCheckpoint() const { return _scratchLastCheckpoint; }
    bool pendingToFlushCheckpoint() const { return _pendingToFlushCheckpoint; }
    int checkpointIncrement() const { return _checkpointIncrement; }

    void PopulateCheckpoints();
    void PopulateCriticalTriggersAndNodes();

  private:
    void PopulateCriticalNodesFromBookmark(Bookmark* bookmark, std::unordered_set<const Node*>& walked);
    void PopulateCriticalNodesFromNode(Node* node, std::unordered_set<const Node*>& walked);
    void AddCriticalNode(Node* node);
    bool IsSafeToCommit() const;

    std::vector<TriggerRecording> _safeTriggerHistory;
    std::vector<TriggerRecording> _scratchTriggerHistory;
    std::vector<NodeRecording> _safeNodeHistory;
    std::vector<NodeRecording> _scratchNodeHistory;
    std::string _safeLastCheckpoint;
    std::string _scratchLastCheckpoint;
    std::vector<engine::Ref<Trigger>> _criticalTriggers;
    std::unordered_map<std::string, std::string> _criticalTriggerIdToName;
    std::vector<engine::Ref<Node>> _criticalNodes;
    std::unordered_map<std::string, std::string> _criticalNodeIdToName;
    engine::Ref<CheckpointSequencer> _checkpointSequencer;
    bool _isEnabled = false;
    std::vector<Checkpoint> _checkpoints;
    bool _pendingToFlushCheckpoint = false;
    int _checkpointIncrement = 0;
};

}  // namespace GameLogic
