#pragma once
// SharedPlayerPrefs: per-player keys in the device's preference store. Every key is prefixed with the
// stored player id of the subscription service, so each profile on the device keeps its own sound and
// language settings; before any profile is known every per-player key begins with the underscore.

#include <cstdint>
#include <string>
#include <string_view>

class SharedPlayerPrefs {
  public:
    /// Global preference holding the current player's id; written by the profile handler.
    static constexpr std::string_view kPlayerIdKey = "PlenvoGamerID";

    /// The stored player id (empty when absent), "_", then the key.
    static std::string GetPlayerKey(std::string_view key);

    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    /// Reaches the disk only with Save().
    static void SetInt(std::string_view key, std::int32_t newValue);
    /// Writes the whole preference store; a failed write is logged and the file keeps its old content.
    static void Save();
};
