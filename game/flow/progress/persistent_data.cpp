/*
 * Keeps four typed maps in memory and stores them as one JSON file. The getters and setters touch
 * memory only; Save writes the whole store and Load reads a file into a staged copy, which
 * replaces the maps only after every check has passed. Both work out the path anew through
 * GetFileLocation, so they follow the save folder in force at the time of the call.
 */
#include "game/flow/progress/persistent_data.h"

#include <cmath>
#include <vector>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/json_record.h"
#include "game/flow/progress/damaged_file.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "PersistentData";

// A dictionary is stored as two lists paired by index, so a key without a value, or the reverse,
// makes the whole map unusable.
template <class Map>
bool Aligned(const Map& map) {
    return map.Keys().size() == map.Values().size();
}

}  // namespace

// The getters share one pattern: a key missing from the map of that type gives the default, even
// when another map holds the key. GetInt on a key set through SetString returns its default.
std::string PersistentData::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value;
    return _stringDictionary.TryGetValue(key, value) ? value : defaultValue;
}

float PersistentData::GetFloat(const std::string& key, float defaultValue) const {
    float value = 0.0f;
    return _floatDictionary.TryGetValue(key, value) ? value : defaultValue;
}

std::int32_t PersistentData::GetInt(const std::string& key, std::int32_t defaultValue) const {
    int value = 0;
    return _intDictionary.TryGetValue(key, value) ? value : defaultValue;
}

bool PersistentData::GetBool(const std::string& key, bool defaultValue) const {
    bool value = false;
    return _boolDictionary.TryGetValue(key, value) ? value : defaultValue;
}

void PersistentData::SetString(const std::string& key, std::string value) {
    _stringDictionary.Set(key, std::move(value));
}

void PersistentData::SetFloat(const std::string& key, float value) {
    // Catches NaN and both infinities before they reach the map. An existing value stays, and a
    // new key is not added.
    if (!std::isfinite(value)) {
        D::Warn(kCategory, _fileName, "refused the value", value, "for", key,
                "; a store keeps finite numbers only and the key keeps its value.");
        return;
    }
    _floatDictionary.Set(key, value);
}

void PersistentData::SetInt(const std::string& key, std::int32_t value) {
    _intDictionary.Set(key, value);
}

void PersistentData::SetBool(const std::string& key, bool value) {
    _boolDictionary.Set(key, value);
}

bool PersistentData::Save() {
    return engine::File::WriteAllText(GetFileLocation(), engine::ToJson(*this));
}

void PersistentData::Load() {
    const std::string path = GetFileLocation();
    // A first run has no file; the maps keep what they hold and nothing is logged.
    if (!engine::File::FileExists(path)) return;
    // The file's bytes as they are, as the progress file is read: the record's reader skips one leading
    // byte-order mark itself, so stripping one here first would take a file of two marks.
    const auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return;  // the file layer has said why
    const std::string text(bytes->begin(), bytes->end());

    // Read over a copy and adopt it only when the whole file read cleanly, so a damaged file changes
    // nothing; members absent from the file keep the copy's (the current) contents.
    PersistentData staged = *this;
    // Collects each line the reader reports. A read that succeeds overall but reported something
    // still counts as damage.
    std::vector<std::string> problems;
    engine::JsonReadOptions options;
    options.notifyAfterLoad = false;  // unequal lists are damage here, not something to repair
    options.report = [&](engine::LogLevel, const std::string& line) { problems.push_back(line); };
    const engine::JsonReadResult result = engine::FromJson(staged, text, options);
    // The lengths are compared only after a clean read. Three keys with two values would read
    // without complaint, yet leave the last key with nothing to pair with.
    if (result && problems.empty()) {
        if (!Aligned(staged._stringDictionary) || !Aligned(staged._floatDictionary) ||
            !Aligned(staged._intDictionary) || !Aligned(staged._boolDictionary))
            problems.emplace_back("a map's _keys and _values differ in length");
    } else if (problems.empty()) {
        // A failure that reported no line still needs an entry, because the test below goes by the
        // list and the error line quotes its first item.
        problems.push_back(result.error);
    }
    if (!problems.empty()) {
        // KeepCopy runs while the message is put together, so the damaged bytes are already beside
        // the file before a later Save can replace it.
        D::Error(kCategory, "The store file", path, "is damaged (" + problems.front() + "); the store keeps",
                 "what it held and",
                 DamagedFile::KeepCopy(path, std::span<const std::uint8_t>(*bytes)) + ".");
        return;
    }

    // 1e39 reads as infinity into a float: keep the key, refuse the number.
    const std::vector<std::string>& keys = staged._floatDictionary.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The index is good for both lists, since their lengths were found equal above.
        if (std::isfinite(staged._floatDictionary.Values()[i])) continue;
        D::Warn(kCategory, "The store file", path, "holds a number out of range under", keys[i],
                "; it reads as 0.");
        staged._floatDictionary.Set(keys[i], 0.0f);
    }
    // Only the maps are taken over, and only here, after the last check. The store's own file name
    // is not touched.
    _stringDictionary = std::move(staged._stringDictionary);
    _floatDictionary = std::move(staged._floatDictionary);
    _intDictionary = std::move(staged._intDictionary);
    _boolDictionary = std::move(staged._boolDictionary);
}

void PersistentData::Reset() {
    _stringDictionary.Clear();
    _floatDictionary.Clear();
    _intDictionary.Clear();
    _boolDictionary.Clear();
}

// Nothing is cached: a different save folder takes effect with the next Load or Save.
std::string PersistentData::GetFileLocation() const {
    return engine::Path::Combine(GetSaveFolder(), _fileName + ".json");
}

std::string PersistentData::GetSaveFolder() {
    using TavikCommon::Cloud::Core::CloudService;
    // A missing cloud service is a normal case with a folder of its own, so a store can be used
    // before or without one.
    if (const CloudService* cloud = CloudService::Instance().Get()) return cloud->GetPersistentDataPath();
    return TavikCommon::Cloud::Core::CloudFileUtils::GetDefaultAccountPersistentData();
}

void PersistentData::RegisterType(engine::TypeBuilder<PersistentData>& builder) {
    using engine::FieldFlags;
    // These names are the member names in the stored JSON. Renaming one would cut existing files
    // off from their map.
    builder.Field("_stringDictionary", &PersistentData::_stringDictionary, FieldFlags::Private)
        .Field("_floatDictionary", &PersistentData::_floatDictionary, FieldFlags::Private)
        .Field("_intDictionary", &PersistentData::_intDictionary, FieldFlags::Private)
        .Field("_boolDictionary", &PersistentData::_boolDictionary, FieldFlags::Private);
}
