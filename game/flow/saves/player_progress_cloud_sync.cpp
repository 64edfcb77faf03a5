/*
 * Merges cloud copies of the progress into the device's by text: the progress service writes its
 * JSON, MergeLocalWithJson adds the missing levels, and the service reads the result back.
 * SaveAndMerge does this for the content loaded into the shared record, and
 * ResolveMultipleConflictsInCloud for several copies joined in one text. An empty merge result
 * means there is nothing to write back, so callers test for it before touching the progress. The
 * upload wish is lowered just before an upload and raised again by the failure handler.
 */
#include "game/flow/saves/player_progress_cloud_sync.h"

#include <vector>

#include "engine/io/file_system.h"
#include "engine/reflect/codecs.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/saves/cloud_saved_game.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/foundation/util/json_parse_util.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "CloudSave";

CloudStorage* Storage() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr ? network->cloudStorage() : nullptr;
}

PlayerProgressService* Progress() {
    return PlayerProgressService::IsValid() ? PlayerProgressService::Instance().Get() : nullptr;
}

// Decides in SaveAndMerge whether an upload goes out even when the merge found no difference.
bool CloudServiceExists() {
    return static_cast<bool>(TavikCommon::Cloud::Core::CloudService::Instance());
}

/// Appends the cloud array's strings that the local array lacks; true when the local array then has
/// more items than the cloud's (or anything was added).
bool MergeArray(engine::JsonNode& local, const engine::JsonNode& cloud, const char* member) {
    bool changed = false;
    const engine::JsonNode& cloudArray = cloud[member];
    engine::JsonNode& localArray = local.Member(member);
    // The array must exist before anything is appended. This alone does not count as a change, so
    // the member reaches the written text only if something else differs.
    if (localArray.IsAbsent()) localArray = engine::JsonNode::Array();
    for (const engine::JsonNode& item : cloudArray.Items()) {
        // Only level names travel: numbers, objects and nested arrays are not levels.
        if (item.Kind() != engine::JsonNodeKind::String) continue;
        const std::string name = item.AsString();
        // The search covers names appended earlier in this loop, so a level listed twice in the
        // cloud is added once.
        if (PlayerProgressCloudSync::JsonArrayContainsString(localArray, name)) continue;
        localArray.Append(engine::JsonNode::String(name));
        changed = true;
    }
    // Catches levels that the cloud lacks: local [A, B] against cloud [B] adds nothing, yet 2 > 1
    // reports a change, and the device copy then gets uploaded. Local [A] against cloud [A]
    // reports none.
    if (localArray.Count() > cloudArray.Count()) changed = true;
    return changed;
}

}  // namespace

PlayerProgressCloudSync::PlayerProgressCloudSync() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    CloudStorage* storage = network != nullptr ? network->cloudStorage() : nullptr;
    if (storage == nullptr) return;
    // The hub is optional: without it the record is still taken, but load, save and conflict
    // reports do not reach this object.
    if (CloudStoragePluginCallbacks* hub = network->pluginCallbacks()) _subscription.Subscribe(*hub, *this);
    _playerProgressFromCloud = storage->AddSavedGameToDictionary(kFileName);
    _playerProgressFromCloud->localSavePath = PlayerProgressService::GetFileLocation();
}

PlayerProgressCloudSync::~PlayerProgressCloudSync() {
    RemoveCallbacks();
}

void PlayerProgressCloudSync::RemoveCallbacks() {
    _subscription.Remove();
}

void PlayerProgressCloudSync::SavedGameOnCloudFailed(const CloudSavedGame& savedGame) {
    if (isPlayerProgressFile(savedGame.name)) _wantToSaveToCloud = true;
}

void PlayerProgressCloudSync::ConflictsSavedGames(const CloudSavedGame& savedGame) {
    // The match is by containment, so copies under a longer name are merged as well;
    // isPlayerProgressFile later tells them from the file itself.
    if (savedGame.conflict && savedGame.name.find(kFileName) != std::string::npos)
        ResolveMultipleConflictsInCloud(savedGame);
}

bool PlayerProgressCloudSync::HasPlayerProgressContent() const {
    return _playerProgressFromCloud && !_playerProgressFromCloud->content.empty();
}

bool PlayerProgressCloudSync::IsBusy() const {
    return _playerProgressFromCloud && _playerProgressFromCloud->isBusy;
}

void PlayerProgressCloudSync::LoadFromCloud() {
    if (CloudStorage* storage = Storage()) storage->LoadFromCloud(kFileName);
}

void PlayerProgressCloudSync::SetReadyToSave() {
    _wantToSaveToCloud = SocialGamingNetwork::LiveNetwork() != nullptr;
}

void PlayerProgressCloudSync::SavePlayerProgressToCloud() {
    if (_playerProgressFromCloud) _playerProgressFromCloud->Save();
}

bool PlayerProgressCloudSync::JsonArrayContainsString(const engine::JsonNode& array, std::string_view value) {
    // Compares whole strings, case included. The number 5 does not match "5", because the kind is
    // checked first.
    for (const engine::JsonNode& item : array.Items())
        if (item.Kind() == engine::JsonNodeKind::String && item.AsString() == value) return true;
    return false;
}

bool PlayerProgressCloudSync::isPlayerProgressFile(std::string_view fileName) const {
    // The record's own name decides once there is a record; the constant stands in only without
    // one.
    return fileName == (_playerProgressFromCloud ? std::string_view(_playerProgressFromCloud->name)
                                                 : std::string_view(kFileName));
}

std::string PlayerProgressCloudSync::MergeLocalWithJson(std::string_view localJson,
                                                        std::string_view cloudJson) {
    // Checked before parsing, so that badly encoded level names cannot enter the progress text.
    if (!engine::IsValidUtf8(cloudJson)) {
        D::Error(kCategory, "The cloud progress is not UTF-8 text; nothing of it is merged.");
        return {};
    }
    std::optional<engine::JsonNode> cloud = JsonParseUtil::Parse(cloudJson);
    if (!cloud) return {};
    std::optional<engine::JsonNode> local = JsonParseUtil::Parse(localJson);
    // The merge writes members into the local root, so it has to be an object.
    if (!local || !local->IsObject()) {
        D::Error(kCategory,
                 "The device progress is not a JSON object; the cloud copy is not merged into it.");
        return {};
    }
    bool changed = MergeArray(*local, *cloud, "completedLevels");
    // The call stands left of the || so that it runs even when the first list has changed; the
    // other way round, unlocked levels would be skipped.
    changed = MergeArray(*local, *cloud, "unlockedLevels") || changed;
    return changed ? local->Write() : std::string();
}

void PlayerProgressCloudSync::SaveAndMerge() {
    if (!_playerProgressFromCloud || _playerProgressFromCloud->isBusy) return;
    const bool cloudService = CloudServiceExists();
    // With neither a cloud service nor a progress file on disk, the call ends here and keeps both
    // the content and the upload wish.
    if (!cloudService && !engine::File::FileExists(PlayerProgressService::GetFileLocation())) return;
    PlayerProgressService* progress = Progress();
    if (!_playerProgressFromCloud->content.empty()) {
        if (progress != nullptr) {
            const std::string merged =
                MergeLocalWithJson(progress->ToJson(), _playerProgressFromCloud->content);
            // With a cloud service the upload goes out even if both sides hold the same levels.
            // Without one, an empty merge result uploads nothing and leaves the wish as it was.
            if (!merged.empty() || cloudService) {
                if (!merged.empty() && progress->SetPlayerProgressFromJson(merged))
                    progress->SavePlayerProgress(true);
                // Cleared before the upload: a refusal reported within the call wants it again.
                _wantToSaveToCloud = false;
                SavePlayerProgressToCloud();
            }
        }
        // Cleared whatever the merge gave, so a loaded copy is used once and the next call can
        // take the branch below.
        _playerProgressFromCloud->content.clear();
    } else if (_wantToSaveToCloud) {
        // Lowered first for the same reason as above: a failure reported inside Save() must be the
        // last to write the flag.
        _wantToSaveToCloud = false;
        SavePlayerProgressToCloud();
    }
}

void PlayerProgressCloudSync::ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame) {
    PlayerProgressService* progress = Progress();
    // Progress that has not been loaded must not be merged or saved, so the conflict is left
    // unresolved until then.
    if (!_playerProgressFromCloud || savedGame.content.empty() || progress == nullptr ||
        !progress->LoadedPlayerProgress)
        return;
    // A copy: the pieces are read while the record may be updated by the reports below.
    const std::string conflicting = savedGame.content;
    const std::string name = savedGame.name;
    std::string local = progress->ToJson();
    if (!local.empty()) {
        bool changed = false;
        std::size_t start = 0;
        while (true) {
            // For "a||b" the pieces are "a" and then, from position 3, "b". Empty pieces, such as
            // the one after a trailing "||", are skipped.
            const std::size_t end = conflicting.find("||", start);
            const std::string_view piece =
                std::string_view(conflicting)
                    .substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!piece.empty()) {
                std::string merged = MergeLocalWithJson(local, piece);
                if (!merged.empty()) {
                    // Each merge builds on the one before, so the result is the union of all
                    // readable pieces. An unreadable piece gives "" and leaves the levels gathered
                    // so far untouched.
                    local = std::move(merged);
                    changed = true;
                }
            }
            if (end == std::string::npos) break;
            start = end + 2;
        }
        // The service is updated and saved once, after the last piece, and before the storage is
        // told to use the file.
        if (changed && progress->SetPlayerProgressFromJson(local)) progress->SavePlayerProgress(false);
    }
    if (CloudStorage* storage = Storage()) {
        // The file's own name is resolved in place from the local path. A copy under another name
        // is deleted, but only after the merged progress has been sent for upload.
        if (isPlayerProgressFile(name)) {
            storage->ResolveConflicts(name, _playerProgressFromCloud->localSavePath);
        } else {
            SavePlayerProgressToCloud();
            storage->DeleteSavedGame(name);
        }
    }
    // These levels are already merged, so the next SaveAndMerge should not find them as freshly
    // loaded content.
    _playerProgressFromCloud->content.clear();
}

void PlayerProgressCloudSync::Reset() {
    if (!_playerProgressFromCloud) return;
    _playerProgressFromCloud->Reset();
    // Requests still running belong to the state just emptied, so the storage is told to end them
    // too.
    if (CloudStorage* storage = Storage()) storage->EndRequestsInFlight();
}

void PlayerProgressCloudSync::Clear() {
    Reset();
}
