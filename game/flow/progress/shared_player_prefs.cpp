/*
 * Forwards every call to the engine's preference store, with the per-player ones first passing
 * their key through GetUserSpecificKey; setters and Save are separate steps, so a caller changes
 * values and then calls Save once.
 */
#include "game/flow/progress/shared_player_prefs.h"

#include "engine/io/player_prefs.h"
#include "tavik-common/core/Console/d.h"

std::string SharedPlayerPrefs::GetUserSpecificKey(std::string_view baseKeyName) {
    // The id is read anew on each call, so a change of player redirects later calls at once. With
    // id "42", "Volume" becomes "42_Volume"; with none stored, "_Volume".
    std::string playerKey = engine::PlayerPrefs::GetString(kPlayerIdKey, "");
    playerKey += '_';
    playerKey += baseKeyName;
    return playerKey;
}

bool SharedPlayerPrefs::HasKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(GetUserSpecificKey(key));
}

std::int32_t SharedPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return engine::PlayerPrefs::GetInt(GetUserSpecificKey(key), defaultValue);
}

void SharedPlayerPrefs::SetInt(std::string_view key, std::int32_t newValue) {
    engine::PlayerPrefs::SetInt(GetUserSpecificKey(key), newValue);
}

std::string SharedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::PlayerPrefs::GetString(GetUserSpecificKey(key), defaultValue);
}

void SharedPlayerPrefs::SetString(std::string_view key, std::string_view newValue) {
    engine::PlayerPrefs::SetString(GetUserSpecificKey(key), newValue);
}

void SharedPlayerPrefs::Save() {
    if (!engine::PlayerPrefs::Save())
        D::Error("Prefs", "Unable to save the preference store to", engine::PlayerPrefs::StorePath());
}
