/*
 * Connects a scene's resume file with the LogicRecorder that records and replays the level's
 * progress. The recorder is made in Awake for the current checkpoint sequencer, checked again in
 * Start and driven from Update. Load finds the active scene's file, has ResumeFile parse it,
 * applies the version and integrity checks and only then hands the record to the recorder. The
 * publish calls go the other way: they are logged in the service's own list and forwarded to the
 * recorder. Helpers that find or delete files share one naming rule, GetSaveLocationForScene.
 */
#include "game/logic/save_service.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/foundation/services/application_info.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/node.h"
#include "game/logic/resume_file.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

constexpr const char* kTitle = LogicRecorder::RECORD_TITLE;

// With no active scene the path is empty, and the file name built from it is just the prefix, an
// underscore and ".json".
std::string ActiveScenePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

}  // namespace

// Logs two errors and still returns the empty reference when no service is live, so a caller that
// may run early has to test the result.
engine::Ref<SaveService> SaveService::Instance() {
    engine::Ref<SaveService> live = LiveInstance();
    if (!live) {
        D::Error(kTitle, "Trying to access SaveService but it is yet to be initialized!");
        D::Error(kTitle, "You probably need to add SaveService to your scene as a component!");
    }
    return live;
}

void SaveService::Awake() {
    Service<SaveService>::Awake();
    // The recorder keeps the sequencer it is given here; assigning checkpointSequencer later does
    // not reach it until Start compares the two.
    logicRecorder = std::make_unique<LogicRecorder>(checkpointSequencer.Get());
}

void SaveService::Start() {
    // A service added by code is set up before its graph is set: its recorder is made again here.
    if (!logicRecorder || logicRecorder->checkpointSequencer() != checkpointSequencer.Get())
        logicRecorder = std::make_unique<LogicRecorder>(checkpointSequencer.Get());
    logicRecorder->Start();
}

void SaveService::Update() {
    if (logicRecorder) logicRecorder->UpdateSaveData();
}

// The checks run from cheapest to most specific, and an early return means the recorder is not
// loaded. A damaged file, an invalid version on either side or an older file leads to deletion; a
// missing or unreadable file, or a failed integrity check, does not.
void SaveService::Load() {
    if (!isEnabled || !logicRecorder || !logicRecorder->isEnabled()) return;
    const std::string path = GetSaveLocationForScene(ActiveScenePath(), ResumeFile::kPrefix);
    if (!engine::File::FileExists(path)) return;
    // Unreadable is not damaged: the file layer has said why, and the file stays for a later start.
    const std::optional<engine::Bytes> bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return;

    const ResumeFile::Read read =
        ResumeFile::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (read.problem == ResumeFile::Problem::Damaged) {
        D::Error(kTitle, "The resume file '" + path + "' is damaged (" + read.reason +
                             "); it is deleted and the level starts from its beginning.");
        engine::File::Delete(path);
        return;
    }
    if (read.problem == ResumeFile::Problem::InvalidVersion) {
        D::Error(kTitle, "Found saved data with invalid bundle version format.", read.reason, "in", path);
        engine::File::Delete(path);
        return;
    }
    const std::string appVersionText = ApplicationInfo::bundleVersion();
    // The app's version is parsed only once the file's version is known to be valid, since without
    // both there is nothing to compare.
    const std::optional<BundleVersion> appVersion = BundleVersion::Parse(appVersionText);
    if (!appVersion) {
        D::Error(kTitle,
                 "The app's own bundle version '" + appVersionText +
                     "' does not parse, so the resume file cannot be matched to it; deleting",
                 path);
        engine::File::Delete(path);
        return;
    }
    // Only a strictly newer app rejects the file: app 1.1.0 deletes a file from 1.0.0, while an
    // equal or higher version in the file goes on to the integrity check.
    if (*appVersion > read.bundleVersion) {
        // Written by an older app: never replayed.
        engine::File::Delete(path);
        return;
    }
    // Uses the ids of all saved trigger entries, including those whose action was not understood.
    // On failure the file is left on disk.
    if (!logicRecorder->CheckTriggersData(read.triggerIds)) {
        D::Error(kTitle, "Integrity problem in triggers data. Restarting level from the beginning.");
        return;
    }
    // These entries are already absent from the trigger list, so the loop only reports them and
    // the rest is still replayed.
    for (const auto& [id, action] : read.unknownActions)
        D::Error(kTitle, "Skipping the saved firing of trigger " + id + ": its action '" + action +
                             "' is neither On nor Off.");
    logicRecorder->Load(read.checkpointId, read.triggers, read.nodes);
    // Reached only after the record has been handed to the recorder; each early return above
    // leaves the flag as it was.
    needsToPlayPostTitleSequence = false;
}

void SaveService::Save() {
    if (isEnabled && logicRecorder) logicRecorder->Save();
}

void SaveService::PublishNode(const Node* node) {
    if (node != nullptr) PublishNode(node->Id());
}

// The publication is logged even without a recorder, and isEnabled is not consulted. The leading
// true marks a node rather than a trigger, and the action is a filler that has no meaning for a
// node.
void SaveService::PublishNode(const std::string& id) {
    _publications.push_back({true, id, BaseTrigger::TriggerAction::On});
    if (logicRecorder) logicRecorder->PublishNode(id);
}

// Stores how many publications exist at this moment, which is the index the next one will get.
// After three publications the start is noted with 3, so it falls before the fourth.
void SaveService::NoteReplayedStart(const Node* node) {
    if (node != nullptr) _replayedStarts.push_back({node->Id(), _publications.size()});
}

void SaveService::PublishTrigger(const BaseTrigger* trigger, BaseTrigger::TriggerAction action) {
    if (trigger != nullptr) PublishTrigger(trigger->Id(), action);
}

void SaveService::PublishTrigger(const std::string& id, BaseTrigger::TriggerAction action) {
    _publications.push_back({false, id, action});
    if (logicRecorder) logicRecorder->PublishTrigger(id, action);
}

// Both kinds of slash become underscores, so the path turns into one file name instead of folders:
// "Levels/One.scene" with prefix "SaveResume" gives "SaveResume_Levels_One.scene.json". Changing
// this rule would leave existing files unfound.
std::string SaveService::GetSaveLocationForScene(const std::string& scenePath, const std::string& prefix) {
    std::string flat = scenePath;
    std::replace(flat.begin(), flat.end(), '/', '_');
    std::replace(flat.begin(), flat.end(), '\\', '_');
    return engine::Path::Combine(engine::Application::GetPersistentDataPath(), prefix + "_" + flat + ".json");
}

// A missing file and one that cannot be read both give empty text, so the caller cannot tell them
// apart from an empty file.
std::string SaveService::LoadFileFromDisk(const std::string& prefix) {
    const std::string path = GetSaveLocationForScene(ActiveScenePath(), prefix);
    if (!engine::File::FileExists(path)) return {};
    return engine::File::ReadAllText(path).value_or(std::string());
}

void SaveService::DeleteFileFromDisk(const std::string& prefix) {
    const std::string path = GetSaveLocationForScene(ActiveScenePath(), prefix);
    if (engine::File::FileExists(path)) engine::File::Delete(path);
}

// Takes the scene's path rather than the active scene, so it also works for scenes that are not
// loaded. The trigger history is removed even when there is no resume file.
void SaveService::RemoveSaveDataForScene(const std::string& scenePath) {
    const std::string path = GetSaveLocationForScene(scenePath, ResumeFile::kPrefix);
    if (engine::File::FileExists(path)) engine::File::Delete(path);
    LogicRecorder::DeleteTriggerHistoryForScene(scenePath);
}

void SaveService::RemoveSaveDataForSceneList(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    for (const std::string& scene : sceneList->scenes) RemoveSaveDataForScene(scene);
}

void SaveService::DeleteAllPersistentData() {
    // Progress is reset before the files are listed, so anything the reset writes to this folder
    // is deleted too.
    if (PlayerProgressService::IsValid()) PlayerProgressService::Instance()->ResetProgress(false);
    // There is no filter by prefix or extension: every file the listing returns goes, not just
    // resume files.
    for (const std::string& file : engine::File::ListFiles(engine::Application::GetPersistentDataPath()))
        engine::File::Delete(file);
}

// Returns a fragment, not a whole document: the key, the quoted value and a trailing comma, ready
// to be followed by another member.
std::string SaveService::JsonVersionField() {
    return ResumeFile::Member("BundleVersion", ApplicationInfo::bundleVersion());
}

// Uses the scene's name, whereas file locations are built from its path. Without an active scene
// the value is empty but the member is still produced.
std::string SaveService::JsonSceneIdentifier() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return ResumeFile::Member("Scene", scene != nullptr ? scene->name : std::string());
}

// Only these two members are registered. The recorder, the publication list and the post-title
// flag are runtime state and are not exposed here.
void SaveService::RegisterType(engine::TypeBuilder<SaveService>& builder) {
    builder.Field("checkpointSequencer", &SaveService::checkpointSequencer)
        .Field("isEnabled", &SaveService::isEnabled);
}

}  // namespace GameLogic
