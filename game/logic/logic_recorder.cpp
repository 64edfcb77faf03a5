/*
 * Records which triggers and nodes have run and turns that history into a resume file whenever a
 * checkpoint is completed. Start derives the checkpoints and the critical ids from the graph;
 * publishing before that finds nothing to match. Published events gather in scratch histories, and
 * UpdateSaveData moves them to the safe histories once a checkpoint is reached and no critical
 * node is running. Save writes the safe side alone, so a file doesn't contain a half-finished
 * step. Load goes the other way, replaying triggers, then nodes, then the checkpoint itself.
 */
#include "game/logic/logic_recorder.h"

#include <algorithm>

#include "engine/core/object_search.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/services/application_info.h"
#include "game/foundation/util/object_util.h"
#include "game/logic/bookmark.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/game_start_node.h"
#include "game/logic/logic_player.h"
#include "game/logic/node.h"
#include "game/logic/play_bookmark.h"
#include "game/logic/post_title_node.h"
#include "game/logic/resume_file.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/socket.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

/// The node at the far end of the node's first input socket's first noodle; null when there is none.
Node* ParentOf(const Node* node) {
    const Socket* input = node->firstInputSocket();
    if (input == nullptr) return nullptr;
    const Socket* far = input->getFirstOtherSocketConnected();
    return far != nullptr ? far->parent.Get() : nullptr;
}

std::string ActiveScenePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

}  // namespace

// A null graph disables the recorder for good: Start, UpdateSaveData, Save and Load then return at
// once.
LogicRecorder::LogicRecorder(CheckpointSequencer* checkpointSequencer)
    : _checkpointSequencer(checkpointSequencer), _isEnabled(checkpointSequencer != nullptr) {
    _safeTriggerHistory.reserve(kInitialCapacity);
    _scratchTriggerHistory.reserve(kInitialCapacity);
    _safeNodeHistory.reserve(kInitialCapacity);
    _scratchNodeHistory.reserve(kInitialCapacity);
    _checkpoints.reserve(kInitialCapacity);
}

void LogicRecorder::Start() {
    if (!_isEnabled) return;
    PopulateCheckpoints();
    PopulateCriticalTriggersAndNodes();
}

// Builds, for each checkpoint node used for resuming, the set of triggers that must fire before it
// counts as reached. The set is found by walking up the graph through first input sockets, so
// other branches that join on the way are not followed.
void LogicRecorder::PopulateCheckpoints() {
    _checkpoints.clear();
    std::vector<CheckpointNode*> nodes;
    engine::FindObjectsOfType(nodes);
    std::unordered_set<const Node*> passed;
    for (CheckpointNode* node : nodes) {
        if (!node->useForSaveResume) continue;
        Checkpoint checkpoint;
        checkpoint.checkpointNode = node;
        passed.clear();
        // The starting node counts as passed, so a loop leading back to it is caught as well;
        // without this set the walk up would not end.
        passed.insert(node);
        for (Node* parent = ParentOf(node); parent != nullptr; parent = ParentOf(parent)) {
            if (!passed.insert(parent).second) {
                D::Error("Checkpoint",
                         "The checkpoint graph loops above this checkpoint node; the walk up ends at",
                         parent->name, node);
                break;
            }
            if (auto* triggerNode = dynamic_cast<TriggerNode*>(parent)) {
                const Trigger* trigger = triggerNode->trigger.Get();
                if (trigger == nullptr) {
                    D::Error("Checkpoint", "Checkpoint has a trigger node with a null trigger", node);
                    break;
                }
                // A trigger named twice on the way up is stored once, with its fired flag starting
                // at false.
                if (!checkpoint.Names(trigger->Id()))
                    checkpoint.triggerIds.emplace_back(trigger->Id(), false);
            } else if (const auto* previous = dynamic_cast<CheckpointNode*>(parent);
                       previous != nullptr && previous->useForSaveResume) {
                // An earlier resume checkpoint closes the walk. In a chain A, T1, T2, B, where A
                // and B are resume checkpoints, B collects T2 and T1 but nothing above A.
                // Checkpoint nodes not used for resuming are walked through.
                break;
            }
        }
        // A checkpoint without triggers is left out, because being reached depends on one of its
        // own triggers firing.
        if (!checkpoint.triggerIds.empty()) _checkpoints.push_back(std::move(checkpoint));
    }
}

// Collects what is worth recording: the triggers named in the graph with the nodes of the
// bookmarks they play, plus the nodes below the game-start and post-title nodes. Ids missing here
// are ignored when published and refused when loaded.
void LogicRecorder::PopulateCriticalTriggersAndNodes() {
    _criticalTriggers.clear();
    _criticalTriggerIdToName.clear();
    _criticalNodes.clear();
    _criticalNodeIdToName.clear();
    CheckpointSequencer* graph = _checkpointSequencer.Get();
    if (graph == nullptr) return;

    std::unordered_set<const Node*> walked;
    for (const engine::Ref<Node>& entry : graph->nodes) {
        auto* triggerNode = dynamic_cast<TriggerNode*>(entry.Get());
        if (triggerNode == nullptr) continue;
        Trigger* trigger = triggerNode->trigger.Get();
        if (trigger == nullptr) {
            D::Error("Checkpoint",
                     "Checkpoint sequencer (" + graph->gameObject()->name +
                         ") contains a trigger node with a null trigger.",
                     graph);
            continue;
        }
        if (_criticalTriggerIdToName.contains(trigger->Id())) continue;
        _criticalTriggers.emplace_back(trigger);
        _criticalTriggerIdToName.emplace(trigger->Id(), trigger->scenePathToComponent());
        // The bookmark follows the action that the graph expects, so a trigger node waiting for On
        // contributes the nodes of OnAction.
        Bookmark* bookmark = triggerNode->triggerAction == BaseTrigger::TriggerAction::On
                                 ? trigger->OnAction.Get()
                                 : trigger->OffAction.Get();
        if (bookmark != nullptr) PopulateCriticalNodesFromBookmark(bookmark, walked);
    }

    // The bookmark walk above takes direct children without descending into them, while the walk
    // below follows children to the end. Keeping the old marks would make the second walk stop at
    // bookmarks that the first had covered less deeply.
    walked.clear();
    std::vector<GameStartNode*> gameStarts;
    engine::FindObjectsOfType(gameStarts);
    for (GameStartNode* node : gameStarts) PopulateCriticalNodesFromNode(node, walked);
    std::vector<PostTitleNode*> postTitles;
    engine::FindObjectsOfType(postTitles);
    for (PostTitleNode* node : postTitles) PopulateCriticalNodesFromNode(node, walked);
}

void LogicRecorder::PopulateCriticalNodesFromBookmark(Bookmark* bookmark,
                                                      std::unordered_set<const Node*>& walked) {
    // Stops bookmarks that play each other from recursing without end.
    if (!walked.insert(bookmark).second) return;
    AddCriticalNode(bookmark);
    for (const engine::Ref<TaskNode>& child : bookmark->childNodes()) {
        TaskNode* node = child.Get();
        if (node == nullptr) continue;
        // A PlayBookmark is replaced by the contents of its target: the target and its children
        // become critical, the PlayBookmark node itself does not.
        if (auto* play = dynamic_cast<PlayBookmark*>(node)) {
            if (Bookmark* target = play->bookmark.Get()) PopulateCriticalNodesFromBookmark(target, walked);
        } else {
            AddCriticalNode(node);
        }
    }
}

void LogicRecorder::PopulateCriticalNodesFromNode(Node* node, std::unordered_set<const Node*>& walked) {
    // Marked before descending, so shared children are walked once and a cycle ends here.
    if (!walked.insert(node).second) return;
    AddCriticalNode(node);
    if (const std::vector<engine::Ref<Node>>* children = node->GetChildNodes())
        for (const engine::Ref<Node>& child : *children)
            if (Node* live = child.Get()) PopulateCriticalNodesFromNode(live, walked);
}

void LogicRecorder::AddCriticalNode(Node* node) {
    // The list and the id map are filled together, one entry per id; the list serves the running
    // check, the map the lookups and the saved paths.
    if (_criticalNodeIdToName.contains(node->Id())) return;
    _criticalNodes.emplace_back(node);
    _criticalNodeIdToName.emplace(node->Id(), node->scenePathToComponent());
}

void LogicRecorder::PublishTrigger(const Trigger* trigger, BaseTrigger::TriggerAction action) {
    if (trigger != nullptr) PublishTrigger(trigger->Id(), action);
}

void LogicRecorder::PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action) {
    if (!IsCriticalTrigger(id)) return;
    // A live trigger arriving before the previous checkpoint is committed is reported but still
    // recorded. A replay fires many triggers within one call, so there the overlap is expected and
    // not reported.
    if (!GameStart::FASTFORWARD && _pendingToFlushCheckpoint) {
        const Trigger* trigger = nullptr;
        for (const engine::Ref<Trigger>& critical : _criticalTriggers)
            if (critical && critical->Id() == id) trigger = critical.Get();
        D::Error(RECORD_TITLE,
                 "Trying to publish a trigger when pending to save previous checkpoint to disk!", trigger);
    }
    // Repeated firings are kept as separate entries, since the replay needs the sequence of On and
    // Off actions as it happened.
    _scratchTriggerHistory.push_back({id, action});
    for (Checkpoint& checkpoint : _checkpoints) {
        if (checkpoint.hasBeenReached) continue;
        bool named = false;
        bool all = true;
        // Flags stay set, so the order of firing doesn't matter. For a checkpoint needing T1 and
        // T2, T2 alone gives named true and all false; when T1 follows, both are true and the
        // checkpoint is reached.
        for (auto& [triggerId, fired] : checkpoint.triggerIds) {
            if (triggerId == id) {
                fired = true;
                named = true;
            }
            all = all && fired;
        }
        if (!named || !all) continue;
        checkpoint.hasBeenReached = true;
        // If one trigger completes several checkpoints, the last in list order becomes the resume
        // point.
        _scratchLastCheckpoint = checkpoint.checkpointNode ? checkpoint.checkpointNode->Id() : std::string();
        _pendingToFlushCheckpoint = true;
        // Checkpoints passed during a replay are left out of the count handed to the progress
        // service.
        if (!GameStart::FASTFORWARD) ++_checkpointIncrement;
    }
}

void LogicRecorder::PublishNode(const Node* node) {
    if (node != nullptr) PublishNode(node->Id());
}

void LogicRecorder::PublishNode(const std::string& id) {
    if (IsCriticalNode(id)) _scratchNodeHistory.push_back({id});
}

// An idle or absent sequencer is safe. While it plays, a running critical node blocks the commit,
// because its effects are incomplete; other running nodes don't.
bool LogicRecorder::IsSafeToCommit() const {
    const engine::Ref<SequencerService> sequencer =
        SequencerService::IsValid() ? SequencerService::Instance() : engine::Ref<SequencerService>();
    if (!sequencer || !sequencer->isPlaying()) return true;
    for (const engine::Ref<Node>& node : _criticalNodes)
        if (const Node* live = node.Get(); live != nullptr && live->status == Node::Status::Running)
            return false;
    return true;
}

// Commits at most one checkpoint per call, but moves the whole scratch history with it. If two
// were reached live since the last commit, the first call adds 2 to the progress and the second
// adds 0, as the counter was reset.
void LogicRecorder::UpdateSaveData() {
    if (!_isEnabled || !IsSafeToCommit()) return;
    const auto next = std::find_if(
        _checkpoints.begin(), _checkpoints.end(),
        [](const Checkpoint& checkpoint) { return checkpoint.hasBeenReached && !checkpoint.hasBeenSaved; });
    if (next == _checkpoints.end()) return;
    next->hasBeenSaved = true;
    _pendingToFlushCheckpoint = false;
    _safeLastCheckpoint = _scratchLastCheckpoint;
    // Appended rather than replaced: the safe history must cover the whole run from its start,
    // since a resume replays it in full.
    _safeTriggerHistory.insert(_safeTriggerHistory.end(), _scratchTriggerHistory.begin(),
                               _scratchTriggerHistory.end());
    _scratchTriggerHistory.clear();
    _safeNodeHistory.insert(_safeNodeHistory.end(), _scratchNodeHistory.begin(), _scratchNodeHistory.end());
    _scratchNodeHistory.clear();
    if (PlayerProgressService::IsValid())
        PlayerProgressService::Instance()->IncrementCurrentCheckpoint(_checkpointIncrement);
    _checkpointIncrement = 0;
}

void LogicRecorder::Save() {
    // Both histories must have entries; otherwise nothing is written and a file already on disk
    // stays as it is.
    if (!_isEnabled || _safeTriggerHistory.empty() || _safeNodeHistory.empty()) return;
    WriteFileToDisk(BuildJson());
}

std::string LogicRecorder::BuildJson() {
    ResumeFile::Contents contents;
    contents.bundleVersion = ApplicationInfo::bundleVersion();
    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene()) contents.scene = scene->name;
    contents.checkpointId = _safeLastCheckpoint;
    contents.triggers.reserve(_safeTriggerHistory.size());
    for (const TriggerRecording& recording : _safeTriggerHistory) {
        // The scene path is stored next to the id; an id without a known path gets an empty one.
        const auto path = _criticalTriggerIdToName.find(recording.id);
        contents.triggers.push_back(
            {path != _criticalTriggerIdToName.end() ? path->second : std::string(), recording});
    }
    contents.nodes.reserve(_safeNodeHistory.size());
    for (const NodeRecording& recording : _safeNodeHistory) {
        const auto path = _criticalNodeIdToName.find(recording.id);
        contents.nodes.push_back(
            {path != _criticalNodeIdToName.end() ? path->second : std::string(), recording});
    }
    return ResumeFile::Write(contents);
}

bool LogicRecorder::WriteFileToDisk(const std::string& content) {
    const std::string folder = engine::Application::GetPersistentDataPath();
    const std::string path = SaveService::GetSaveLocationForScene(ActiveScenePath(), ResumeFile::kPrefix);
    if (!engine::File::DirectoryExists(folder)) engine::File::CreateDirectory(folder);
    if (engine::File::WriteAllText(path, content)) return true;
    D::Error(RECORD_TITLE, "The resume file could not be written; the older file is kept:", path);
    return false;
}

// Stops at the first id this scene doesn't treat as critical. An empty list passes.
bool LogicRecorder::CheckTriggersData(std::span<const std::string> savedTriggerIds) const {
    for (const std::string& id : savedTriggerIds) {
        if (!IsCriticalTrigger(id)) {
            D::Error(RECORD_TITLE, "Critical trigger doesn't exist in scene but it was saved before: " + id);
            return false;
        }
    }
    return true;
}

void LogicRecorder::Load(const std::string& checkpointId, std::span<const TriggerRecording> triggers,
                         std::span<const NodeRecording> nodes) {
    if (!_isEnabled) return;
    // With false the triggers just take their flags; their nodes are replayed from the node
    // recordings below, so playing the bookmarks here too would run them twice.
    LogicPlayer::FastForwardTriggerRecordings(triggers, false);
    // Checkpoints completed by the replay came from the save, so they are marked as saved and
    // UpdateSaveData won't commit them as new. Entries published by the replay stay in scratch
    // until the next checkpoint is committed.
    for (Checkpoint& checkpoint : _checkpoints)
        if (checkpoint.hasBeenReached) checkpoint.hasBeenSaved = true;
    // Left set, this would make the first live trigger after loading report an uncommitted
    // checkpoint.
    _pendingToFlushCheckpoint = false;

    std::vector<NodeRecording> critical;
    critical.reserve(nodes.size());
    for (const NodeRecording& node : nodes) {
        if (IsCriticalNode(node.id))
            critical.push_back(node);
        else
            D::Error(RECORD_TITLE,
                     "Saved node is not critical in this scene and is not replayed: " + node.id);
    }
    LogicPlayer::FastForwardNodeRecordings(critical);

    // The checkpoint runs last, on top of the state that triggers and nodes have rebuilt. The
    // search covers the collected checkpoints, so an id from a node not used for resuming ends in
    // the error below.
    for (const Checkpoint& checkpoint : _checkpoints) {
        if (CheckpointNode* node = checkpoint.checkpointNode.Get();
            node != nullptr && node->Id() == checkpointId) {
            node->OnExecute();
            return;
        }
    }
    D::Error(RECORD_TITLE, "Unable to find checkpoint with Id: " + checkpointId);
}

void LogicRecorder::DeleteTriggerHistoryForScene(const std::string& scenePath) {
    const std::string path = SaveService::GetSaveLocationForScene(scenePath, ResumeFile::kPrefix);
    if (engine::File::FileExists(path)) engine::File::Delete(path);
}

bool LogicRecorder::TriggerHistoryExistsForScene(const std::string& scenePath) {
    return engine::File::FileExists(SaveService::GetSaveLocationForScene(scenePath, ResumeFile::kPrefix));
}

// A missing file, a failed read and an empty file all come back as an empty string, so callers
// can't tell them apart.
std::string LogicRecorder::LoadFileFromDisk() {
    const std::string path = SaveService::GetSaveLocationForScene(ActiveScenePath(), ResumeFile::kPrefix);
    if (!engine::File::FileExists(path)) return {};
    return engine::File::ReadAllText(path).value_or(std::string());
}

Trigger* LogicRecorder::GetTriggerById(const std::string& id, std::span<Trigger* const> triggers) {
    return Trigger::FindTriggerById(id, triggers);
}

}  // namespace GameLogic
