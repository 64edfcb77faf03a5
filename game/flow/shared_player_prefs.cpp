/*
 * Reads the player id from the store again on each call to build the prefix, so a profile switch
 * takes effect on the next GetInt or SetInt with nothing to refresh. With id "7", key "volume" is
 * stored as "7_volume".
 */
#include "game/flow/shared_player_prefs.h"

#include "engine/io/player_prefs.h"
#include "tavik-common/core/Console/d.h"

std::string SharedPlayerPrefs::GetPlayerKey(std::string_view key) {
    std::string playerKey = engine::PlayerPrefs::GetString(kPlayerIdKey, "");
    playerKey += '_';
    playerKey += key;
    return playerKey;
}

std::int32_t SharedPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return engine::PlayerPrefs::GetInt(GetPlayerKey(key), defaultValue);
}

void SharedPlayerPrefs::SetInt(std::string_view key, std::int32_t newValue) {
    engine::PlayerPrefs::SetInt(GetPlayerKey(key), newValue);
}

void SharedPlayerPrefs::Save() {
    if (!engine::PlayerPrefs::Save())
        D::Error("Prefs", "Unable to save the preference store to", engine::PlayerPrefs::StorePath());
}
