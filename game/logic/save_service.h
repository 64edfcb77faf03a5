#pragma once
// SaveService: the per-scene service that owns the logic recorder and the scene's resume file. When a
// level scene starts it reads the file written the last time the player left the scene, checks that it
// fits this app version and this scene, and rebuilds the scene from it; when the player leaves it writes
// the file from the recorder's committed history.
//
// The file is "SaveResume_<scene path, every / and \ as _>.json" directly in the persistent data folder.
// A damaged file (see ResumeFile) gives one error line, is deleted and the level starts from its
// beginning; a file that cannot be read at all is left in place. A write goes through the file layer's
// atomic replace, so a failed one keeps the older file.
//
// Every publication the service is handed is also kept in order in a journal, which the host's report and
// the tests read; the recorder decides what of it matters for resuming. Nodes started under the replay
// flag are published by no one, so they go to a journal of their own, which the recorder never sees.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/logic/base_trigger.h"
#include "game/logic/logic_recorder.h"
#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SceneList;

namespace GameLogic {

class CheckpointSequencer;
class Node;

class SaveService : public Service<SaveService> {
  public:
    struct Publication {
        /// A node's start, or else a trigger's firing.
        bool node = true;
        std::string id;
        BaseTrigger::TriggerAction action = BaseTrigger::TriggerAction::On;
    };
    /// A node started under the replay flag, and how many publications the journal held then.
    struct ReplayedStart {
        std::string id;
        std::size_t publicationsBefore = 0;
    };

    /// The scene's checkpoint graph; without one the recorder is disabled.
    engine::Ref<CheckpointSequencer> checkpointSequencer;
    /// When clear, nothing is loaded or saved.
    bool isEnabled = true;
    /// Whether the title card plays the normal post-title logic: set by scene start just before Load,
    /// cleared by a successful load and by the checkpoint play-through.
    bool needsToPlayPostTitleSequence = false;
    /// Made in the set-up step.
    std::unique_ptr<LogicRecorder> logicRecorder;

    /// The live service; when there is none, two error lines and an empty Ref.
    static engine::Ref<SaveService> Instance();

    /// Registers the service and makes the recorder.
    void Awake() override;
    /// Fills the recorder (critical sets, checkpoints): every graph and trigger node has started before.
    void Start() override;
    /// The commit rule.
    void Update() override;

    /// Reads the active scene's resume file and replays it.
    void Load();
    /// Writes the resume file when enabled (and the recorder has committed something).
    void Save();

    void PublishNode(const Node* node);
    void PublishNode(const std::string& id);
    void PublishTrigger(const BaseTrigger* trigger, BaseTrigger::TriggerAction action);
    void PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action);

    const std::vector<Publication>& publications() const { return _publications; }

    /// Journals a node started under the replay flag; nothing is recorded for resuming.
    void NoteReplayedStart(const Node* node);
    const std::vector<ReplayedStart>& replayedStarts() const { return _replayedStarts; }

    /// The scene's resume file: "<prefix>_<scene path with every folder separator as _>.json", directly in
    /// the persistent data folder (not the account's save folder). No separator is left in the name, so
    /// the file stays in that folder whatever the path holds.
    static std::string GetSaveLocationForScene(const std::string& scenePath, const std::string& prefix);
    /// The active scene's file with that prefix; empty text when absent or unreadable.
    static std::string LoadFileFromDisk(const std::string& prefix);
    /// Deletes the active scene's file with that prefix when present.
    static void DeleteFileFromDisk(const std::string& prefix);
    /// Deletes the scene's resume file when it exists.
    static void RemoveSaveDataForScene(const std::string& scenePath);
    /// RemoveSaveDataForScene for every scene of the list, in order; nothing for none.
    static void RemoveSaveDataForSceneList(const SceneList* sceneList);
    /// Resets the player's progress (no cloud upload), then deletes every file directly in the
    /// persistent data folder; folders inside it and their files stay.
    static void DeleteAllPersistentData();
    /// "\"BundleVersion\": \"<version>\"," and "\"Scene\": \"<name>\",": the file's first two members.
    static std::string JsonVersionField();
    static std::string JsonSceneIdentifier();

    static void RegisterType(engine::TypeBuilder<SaveService>& builder);

  private:
    std::vector<Publication> _publications;
    std::vector<ReplayedStart> _replayedStarts;
};

}  // namespace GameLogic
