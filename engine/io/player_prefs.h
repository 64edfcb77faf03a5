#pragma once
// The device's preference store: global keys holding a 32-bit integer, a float or a string.
//
// Values live in memory and reach the disk only through Save(), which writes the whole store to
// one JSON file atomically. The file sits outside the persistent data folder (the game clears
// that folder), at a path the host passes to Configure(). Reads are hash lookups, cheap enough
// for switches queried every frame. Safe to call from any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    /// Version written into the file; a file of another version loads as corrupt.
    static constexpr int kFormatVersion = 1;

    /// The default when the key is missing or holds another type.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    /// Replaces the key's value, whatever type it held before.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the whole store (creating the file's folder when needed). False when nothing is
    /// configured or the write failed; the file then keeps its previous content.
    static bool Save();
    /// True when something changed since the last load or successful save.
    static bool HasUnsavedChanges();

    /// Points the store at its file and loads it, dropping what is in memory. A missing file gives an
    /// empty store silently; an unreadable or corrupt one gives an empty store, one error line and
    /// a copy beside it ("<path>.corrupt", or ".corrupt.2" and on up to 8 when earlier copies are
    /// there, which are never replaced); the file itself is left as it is until the next Save.
    static void Configure(const std::string& path);
    /// Reloads the configured file, dropping unsaved values.
    static void Load();
    /// The configured file; empty when none (the store is then memory-only).
    static std::string StorePath();

    /// Stands in for the process being killed and started again: unsaved values are lost.
    static void SimulateKill();
    /// Forgets the file and every value.
    static void ResetForTests();
};

}  // namespace engine
