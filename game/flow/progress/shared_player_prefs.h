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
    static std::string GetUserSpecificKey(std::string_view baseKeyName);

    /// Each on the per-player key.
    static bool HasKey(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    /// Reaches the disk only with Save().
    static void SetInt(std::string_view key, std::int32_t newValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    /// Reaches the disk only with Save().
    static void SetString(std::string_view key, std::string_view newValue);
    /// Writes the whole preference store, global and per-player keys alike; a failed write is logged and
    /// the file keeps its old content.
    static void Save();
};
