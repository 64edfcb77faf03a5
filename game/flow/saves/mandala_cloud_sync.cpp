/*
 * Merges cloud copies of the saved mandalas into the controller's live set and passes uploads on
 * to the cloud storage. The constructor ties the object to the callback hub and takes a shared
 * record, which the other methods test before use, since it stays null without a storage. Text
 * reaches the merge by two paths: SaveAndMerge reads the record's content, and a conflict report
 * brings several copies in one text. Both go through MergeText and then ResolveConflicts. A failed
 * upload only raises the wish flag, which the next SaveAndMerge acts on.
 */
#include "game/flow/saves/mandala_cloud_sync.h"

#include <string>

#include "game/flow/saves/cloud_saved_game.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/social_gaming_network.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "tavik-common/core/Console/d.h"

namespace {

CloudStorage* Storage() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr ? network->cloudStorage() : nullptr;
}

}  // namespace

MandalaCloudSync::MandalaCloudSync() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    CloudStorage* storage = network != nullptr ? network->cloudStorage() : nullptr;
    if (storage == nullptr) return;
    // The network is known to exist here, because a storage could only have come from it. Without
    // a hub the record is still taken, but no reports arrive.
    if (CloudStoragePluginCallbacks* hub = network->pluginCallbacks()) _subscription.Subscribe(*hub, *this);
    _mandalaFromCloud = storage->AddSavedGameToDictionary(MandalaSerializer::MANDALA_SAVE_FILE);
    _mandalaFromCloud->localSavePath = MandalaSerializer::GetSavePath();
}

MandalaCloudSync::~MandalaCloudSync() {
    RemoveCallbacks();
}

void MandalaCloudSync::RemoveCallbacks() {
    _subscription.Remove();
}

void MandalaCloudSync::SavedGameOnCloudFailed(const CloudSavedGame& savedGame) {
    if (isMandalaCloudFile(savedGame.name)) _wantToSaveToCloud = true;
}

void MandalaCloudSync::ConflictsSavedGames(const CloudSavedGame& savedGame) {
    // A name that merely contains the file name counts too, so a conflict copy stored under a
    // longer name is also merged.
    if (savedGame.conflict && savedGame.name.find(MandalaSerializer::MANDALA_SAVE_FILE) != std::string::npos)
        ResolveMultipleConflictsInCloud(savedGame);
}

bool MandalaCloudSync::HasMandalaContent() const {
    return _mandalaFromCloud && !_mandalaFromCloud->content.empty();
}

bool MandalaCloudSync::IsBusy() const {
    return _mandalaFromCloud && _mandalaFromCloud->isBusy;
}

void MandalaCloudSync::LoadFromCloud() {
    if (CloudStorage* storage = Storage()) storage->LoadFromCloud(MandalaSerializer::MANDALA_SAVE_FILE);
}

void MandalaCloudSync::SetReadyToSave() {
    _wantToSaveToCloud = SocialGamingNetwork::LiveNetwork() != nullptr;
}

bool MandalaCloudSync::isMandalaCloudFile(std::string_view fileName) const {
    return fileName == MandalaSerializer::MANDALA_SAVE_FILE;
}

void MandalaCloudSync::ResolveConflicts(SavedMandalas& localMandalas, const SavedMandalas* cloudMandalas) {
    if (cloudMandalas == nullptr) return;
    for (std::size_t i = 0; i < cloudMandalas->Keys().size(); ++i) {
        const std::string& name = cloudMandalas->Keys()[i];
        const MandalaInputHistory& drawing = cloudMandalas->Values()[i];
        MandalaInputHistory local;
        // On equal timestamps the local drawing stays: local 100 against cloud 100 changes
        // nothing, while cloud 101 replaces it. A name missing locally is added whatever its
        // timestamp.
        if (!localMandalas.TryGetValue(name, local) || drawing.creationTimestamp > local.creationTimestamp)
            localMandalas.Set(name, drawing);
    }
}

void MandalaCloudSync::MergeText(std::string_view text) {
    SavedMandalas cloud;
    std::string reason;
    if (!MandalaSerializer::FromJson(text, cloud, reason)) {
        D::Error("CloudSave",
                 "The cloud mandalas are not readable (" + reason + "); none of them is merged.");
        return;
    }
    ResolveConflicts(MandalaController::GetSavedMandalas(), &cloud);
}

void MandalaCloudSync::SaveAndMerge() {
    // While a request is running, the content and the upload wish are left as they are for a later
    // call.
    if (!_mandalaFromCloud || _mandalaFromCloud->isBusy) return;
    if (!_mandalaFromCloud->content.empty()) MergeText(_mandalaFromCloud->content);
    if (_wantToSaveToCloud) {
        // The file is written before Save() because the record's upload path points at it. Without
        // the wish, merged drawings stay in memory here and nothing is uploaded.
        MandalaController::SaveMandalasToDisk();
        // Lowered before Save(), so that a failure reported during the call can raise it again
        // without being overwritten.
        _wantToSaveToCloud = false;
        _mandalaFromCloud->Save();
    }
    _mandalaFromCloud->content.clear();
}

void MandalaCloudSync::ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame) {
    if (!_mandalaFromCloud) return;
    // Copies, because the argument may be the record itself and the calls below can change it.
    const std::string conflicting = savedGame.content;
    const std::string name = savedGame.name;
    std::size_t start = 0;
    while (true) {
        // For "a||b" the first pass takes "a" and moves start to 3; the second finds no separator,
        // takes "b" and stops. A trailing "||" leaves an empty last piece, which is skipped.
        const std::size_t end = conflicting.find("||", start);
        const std::string_view piece =
            std::string_view(conflicting)
                .substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) MergeText(piece);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    MandalaController::SaveMandalasToDisk();
    if (CloudStorage* storage = Storage()) {
        // An exact name is settled in place with the merged file. Any other name is a separate
        // copy: the merged drawings are uploaded under the record's own name first, and then that
        // copy is deleted.
        if (isMandalaCloudFile(name)) {
            storage->ResolveConflicts(name, _mandalaFromCloud->localSavePath);
        } else {
            _mandalaFromCloud->Save();
            storage->DeleteSavedGame(name);
        }
    }
}

void MandalaCloudSync::Reset() {
    if (_mandalaFromCloud) _mandalaFromCloud->Reset();
}
