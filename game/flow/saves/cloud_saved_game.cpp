/*
 * Forwards a record's load and save requests to the live network's cloud storage, looked up on
 * every call; without a network or storage the request is dropped and nothing reports it.
 */
#include "game/flow/saves/cloud_saved_game.h"

#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/social_gaming_network.h"

namespace {

CloudStorage* Storage() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr ? network->cloudStorage() : nullptr;
}

}  // namespace

void CloudSavedGame::Reset() {
    content.clear();
    lastErrorMessage.clear();
    lastModified.clear();
    conflict = false;
    // Name and localSavePath are left alone, so the same record can load or save again.
    isBusy = false;
}

void CloudSavedGame::Load() const {
    if (CloudStorage* storage = Storage()) storage->LoadFromCloud(name);
}

void CloudSavedGame::Save() const {
    if (localSavePath.empty()) return;
    if (CloudStorage* storage = Storage()) storage->SaveToCloud(name, localSavePath);
}
