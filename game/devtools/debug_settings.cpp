#include "game/devtools/debug_settings.h"

#include <string>

#include "engine/io/player_prefs.h"

namespace {

std::string KeyOf(std::string_view name) {
    std::string key(DebugSettings::kPrefix);
    key += name;
    return key;
}

}  // namespace

bool DebugSettings::IsOn(std::string_view name) {
    return engine::PlayerPrefs::GetInt(KeyOf(name), 0) != 0;
}

void DebugSettings::Set(std::string_view name, bool on) {
    engine::PlayerPrefs::SetInt(KeyOf(name), on ? 1 : 0);
}
