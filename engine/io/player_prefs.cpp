/*
 * Keeps typed settings in one process-wide map and moves them to and from a JSON file with one
 * section per type. Setters and deletes change the map and raise a dirty flag. Save copies the map
 * into JSON under the lock and writes it with that lock released; Load replaces the whole map with
 * what the file holds. One mutex guards the map, path and flag, a second keeps file work in
 * sequence, and code that needs both takes saveMutex first. Configure has to come before Save,
 * which fails while the path is empty.
 */
#include "engine/io/player_prefs.h"

#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<std::int32_t, float, std::string>;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";
constexpr const char* kCorruptSuffix = ".corrupt";
/// Copies of damaged stores kept beside the file: "<path>.corrupt", then ".corrupt.2" and on. Enough to
/// compare several failures; more would only fill the folder of a store that keeps breaking.
constexpr int kMaxCorruptCopies = 8;

// Lets lookups take a string_view without building a std::string for every query.
struct KeyHash {
    using is_transparent = void;
    // Strings and views of the same text hash alike, so a key stored as std::string is found by a
    // view.
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Store = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct State {
    // Guards values, path and dirty. It is not recursive, so a method must release it before
    // calling another that locks it.
    std::mutex mutex;
    std::mutex saveMutex;  // keeps concurrent saves in order, without holding readers up during the write
    Store values;
    std::string path;
    bool dirty = false;
};

State& GetState() {
    static State state;
    return state;
}

// JSON has no spelling for these, so they are written as text in the float section.
Json FloatToJson(float value) {
    // The JSON library would write a NaN or an infinity as null, which FloatFromJson refuses, so
    // the next load would treat the whole file as corrupt.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool FloatFromJson(const Json& json, float& out) {
    // Whole numbers count too: 3 in the float section loads as 3.0f. On a false return out is left
    // untouched.
    if (json.is_number()) {
        out = static_cast<float>(json.get<double>());
        return true;
    }
    if (!json.is_string()) return false;
    const auto& text = json.get_ref<const std::string&>();
    if (text == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

// Fills store from a parsed file; on a problem returns false with the reason and leaves store partial.
bool ReadStore(const Json& root, Store& store, std::string& reason) {
    // The comma expression sets the reason first and then returns false; the other failures below
    // do the same.
    if (!root.is_object()) return reason = "the top level is not an object", false;
    const auto version = root.find("format");
    if (version == root.end() || !version->is_number_integer() ||
        version->get<int>() != PlayerPrefs::kFormatVersion)
        return reason = "it has no format " + std::to_string(PlayerPrefs::kFormatVersion) + " marker", false;
    for (const char* section : {kIntSection, kFloatSection, kStringSection}) {
        const auto found = root.find(section);
        if (found == root.end()) continue;
        if (!found->is_object()) return reason = std::string("\"") + section + "\" is not an object", false;
        for (const auto& [key, json] : found->items()) {
            Value value;
            if (section == kIntSection) {
                // The parser keeps non-negative integers as unsigned and negative ones as signed,
                // so each kind is checked in its own type. 2147483648 is refused, -2147483648 is
                // accepted, and 3.0 is refused because it is a floating-point number.
                const bool fits =
                    json.is_number_unsigned()
                        ? json.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                        : json.is_number_integer() &&
                              json.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                              json.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
                if (!fits) return reason = "\"" + key + "\" is not a 32-bit integer", false;
                value = static_cast<std::int32_t>(json.get<std::int64_t>());
            } else if (section == kFloatSection) {
                float number = 0.0f;
                if (!FloatFromJson(json, number)) return reason = "\"" + key + "\" is not a float", false;
                value = number;
            } else {
                if (!json.is_string()) return reason = "\"" + key + "\" is not a string", false;
                value = json.get<std::string>();
            }
            // Keys are unique within one JSON object, so a failed emplace means an earlier section
            // already holds the key, such as "volume" under both "int" and "float".
            if (!store.emplace(key, std::move(value)).second)
                return reason = "\"" + key + "\" is stored under two types", false;
        }
    }
    return true;
}

std::string CorruptCopyName(const std::string& path, int number) {
    std::string name = path + kCorruptSuffix;
    // For "prefs.json", number 1 gives "prefs.json.corrupt" and number 2 gives
    // "prefs.json.corrupt.2".
    if (number > 1) name += "." + std::to_string(number);
    return name;
}

// Keeps a copy of a damaged store without replacing an earlier copy. Returns what became of it, for the
// error line.
std::string KeepCorruptCopy(const std::string& path, const std::string& text) {
    for (int number = 1; number <= kMaxCorruptCopies; ++number) {
        const std::string copy = CorruptCopyName(path, number);
        // The first free name takes the copy. If that write fails the search ends there instead of
        // trying the next number.
        if (!File::Exists(copy)) {
            if (File::WriteAllText(copy, text)) return "a copy is in '" + copy + "'";
            return "no copy could be made";
        }
        // The same damage loaded again (the store was not saved since) needs no second copy.
        if (File::ReadAllText(copy) == text) return "a copy is in '" + copy + "'";
    }
    return "no copy was made: the " + std::to_string(kMaxCorruptCopies) + " earlier copies ('" +
           CorruptCopyName(path, 1) + "' and on) are kept; delete them to keep new ones";
}

// Reads the file at path into a fresh store; never throws, logs one error line for a bad file.
Store LoadStore(const std::string& path) {
    Store store;
    if (path.empty() || !File::Exists(path)) return store;
    const auto text = File::ReadAllText(path);
    if (!text) return store;  // the file layer has said why
    // With exceptions turned off, a syntax error yields a discarded value, and the reason set
    // below stands unless ReadStore replaces it.
    const Json root = Json::parse(*text, nullptr, false);
    std::string reason = "it is not valid JSON";
    try {
        if (!root.is_discarded() && ReadStore(root, store, reason)) return store;
    } catch (const Json::exception& e) {
        reason = e.what();  // every member is checked before it is read; this is the last guard
    }
    // ReadStore adds entries as it goes, so a bad "string" section would otherwise leave the
    // integers and floats before it in a store reported as empty.
    store.clear();
    const std::string copy = KeepCorruptCopy(path, *text);
    Log::Error("PlayerPrefs: '" + path + "' is corrupt (" + reason +
               "); starting with an empty store. The file is kept until the next Save; " + copy + ".");
    return store;
}

template <typename T>
T GetTyped(std::string_view key, T defaultValue) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    const auto found = state.values.find(key);
    if (found == state.values.end()) return defaultValue;
    // No conversion takes place: GetFloat on a key holding the integer 5 returns the default. The
    // value is copied out while the lock is held.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void SetValue(std::string_view key, Value value) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // Looking up first means a key string is built only for a new key. Assigning to the variant
    // also changes the stored type.
    const auto found = state.values.find(key);
    if (found != state.values.end())
        found->second = std::move(value);
    else
        state.values.emplace(std::string(key), std::move(value));
    state.dirty = true;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return GetTyped(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped(key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    SetValue(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    SetValue(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // True for a value of any type, so a typed getter can still return its default for this key.
    return state.values.find(key) != state.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    const auto found = state.values.find(key);
    if (found == state.values.end()) return;
    state.values.erase(found);
    state.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    // Clearing an empty store changes nothing and leaves the flag as it was, so an earlier unsaved
    // change still counts.
    state.dirty = state.dirty || !state.values.empty();
    state.values.clear();
}

bool PlayerPrefs::Save() {
    auto& state = GetState();
    // Held until the write is finished, so an older snapshot cannot land on top of a newer one.
    // Taking the two mutexes in the opposite order elsewhere could deadlock.
    std::lock_guard saveLock(state.saveMutex);
    std::string path;
    Json root = Json::object();
    {
        std::lock_guard lock(state.mutex);
        path = state.path;
        root["format"] = kFormatVersion;
        root[kIntSection] = Json::object();
        root[kFloatSection] = Json::object();
        root[kStringSection] = Json::object();
        for (const auto& [key, value] : state.values) {
            if (const auto* i = std::get_if<std::int32_t>(&value))
                root[kIntSection][key] = *i;
            else if (const auto* f = std::get_if<float>(&value))
                root[kFloatSection][key] = FloatToJson(*f);
            else
                root[kStringSection][key] = std::get<std::string>(value);
        }
        // Clearing the flag after the write instead would wipe out the mark of a change made
        // during it, which this snapshot does not contain.
        state.dirty = false;  // set again below if the write fails; a change made meanwhile sets it too
    }
    // Locks the mutex itself, so it may be called only after the block above has released it.
    auto markDirty = [&state] {
        std::lock_guard lock(state.mutex);
        state.dirty = true;
    };
    if (path.empty()) {
        Log::Warning(
            "PlayerPrefs: Save without a store file; call PlayerPrefs::Configure first. Values stay in "
            "memory.");
        markDirty();
        return false;
    }
    std::string text;
    try {
        // The default dump throws on invalid UTF-8. The second attempt replaces the bad bytes in
        // the text alone; the map keeps the original ones until the next load.
        text = root.dump(2);
    } catch (const Json::exception&) {
        Log::Error("PlayerPrefs: a key or value is not valid UTF-8; the bad bytes are saved as U+FFFD.");
        text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    }
    text.push_back('\n');
    const std::string folder = Path::GetDirectoryName(path);
    // A bare file name has no folder part and goes to the working folder. Otherwise the folder is
    // made first, because WriteAllText does not create it.
    const bool written = (folder.empty() || File::DirectoryExists(folder) || File::CreateDirectory(folder)) &&
                         File::WriteAllText(path, text);
    if (!written) markDirty();
    return written;
}

bool PlayerPrefs::HasUnsavedChanges() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.dirty;
}

void PlayerPrefs::Configure(const std::string& path) {
    auto& state = GetState();
    {
        // The inner scope frees the mutex before Load, which locks it again.
        std::lock_guard lock(state.mutex);
        state.path = path;
    }
    Load();
}

void PlayerPrefs::Load() {
    auto& state = GetState();
    std::lock_guard saveLock(state.saveMutex);
    std::string path;
    {
        std::lock_guard lock(state.mutex);
        path = state.path;
    }
    // Only saveMutex is held during the read, so getters go on serving the old values and no Save
    // can replace the file meanwhile. A value set during the read is lost when the map is replaced
    // below.
    Store loaded = LoadStore(path);
    std::lock_guard lock(state.mutex);
    state.values = std::move(loaded);
    state.dirty = false;
}

std::string PlayerPrefs::StorePath() {
    auto& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.path;
}

void PlayerPrefs::SimulateKill() {
    Load();
}

void PlayerPrefs::ResetForTests() {
    auto& state = GetState();
    // Waits for a running Save, whose failure would otherwise mark the store dirty again after the
    // reset.
    std::lock_guard saveLock(state.saveMutex);
    std::lock_guard lock(state.mutex);
    state.values.clear();
    state.path.clear();
    state.dirty = false;
}

}  // namespace engine
