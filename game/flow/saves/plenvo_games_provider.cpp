/*
 * Makes sure a cloud service component exists, then builds the storage that reports through the
 * callback hub.
 */
#include "game/flow/saves/plenvo_games_provider.h"

#include "engine/core/game_object.h"
#include "game/flow/saves/cloud_storage_cloud_core.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using TavikCommon::Cloud::Core::CloudService;

void PlenvoGamesProvider::Init(const std::string&) {
    if (!CloudService::Instance()) {
        engine::GameObject* global = engine::GameObject::Find("GlobalComponents");
        // If no object has that name, the hub's own object carries the service instead.
        if (global == nullptr && _pluginCallbacks) global = _pluginCallbacks->gameObject();
        if (global != nullptr) global->AddComponent<CloudService>();
    }
    _cloudStorage = std::make_unique<CloudStorage_CloudCore>(_pluginCallbacks.Get());
    // Set last, so the network front's Ready() refuses sign-in calls that arrive while the service
    // is being attached.
    initialized = true;
}

bool PlenvoGamesProvider::IsAuthenticated() {
    return TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated();
}
