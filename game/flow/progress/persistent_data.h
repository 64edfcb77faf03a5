#pragma once
// PersistentData: a typed key-value store (string, float, int and bool maps, each in insertion order and
// searched linearly) kept in memory and written whole as one JSON file in the current account's save
// folder. The maps are independent: one key may hold a value in each at once.
//
// A store file that cannot be read cleanly (not JSON, a member of the wrong kind, lists of unequal
// length) leaves the store as it was, with one error line naming the file, and its bytes are kept beside
// it as "<file>.corrupt" before the next Save replaces it. Floats are finite everywhere: a non-finite
// value is refused by SetFloat and read from a file as 0, each with one warning, so the file never holds
// a number JSON cannot spell.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/type_builder.h"
#include "game/foundation/util/serializable_dictionary.h"

class PersistentData {
  public:
    PersistentData() = default;
    explicit PersistentData(std::string fileName) : _fileName(std::move(fileName)) {}

    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const;
    bool GetBool(const std::string& key, bool defaultValue) const;

    /// Replace the key's value, or append key and value; memory only.
    void SetString(const std::string& key, std::string value);
    void SetFloat(const std::string& key, float value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetBool(const std::string& key, bool value);

    /// Writes the store file whole, atomically. The folder is not created: false, with the file layer's
    /// error line, when it is missing or the write fails (the old file is kept).
    bool Save();
    /// When the store file exists, overwrites the maps it holds (maps absent from it keep their contents);
    /// a damaged file changes nothing (see above).
    void Load();
    /// Empties the four maps; memory only.
    void Reset();

    /// The save folder combined with the store name and ".json".
    std::string GetFileLocation() const;
    /// The current account's folder: the cloud service's persistent path, or without a cloud service the
    /// default account folder ("<persistent data folder>/CloudSave/Default").
    static std::string GetSaveFolder();

    const std::string& fileName() const { return _fileName; }
    const SerializableDictionary_string_string& stringDictionary() const { return _stringDictionary; }
    const SerializableDictionary_string_float& floatDictionary() const { return _floatDictionary; }
    const SerializableDictionary_string_int& intDictionary() const { return _intDictionary; }
    const SerializableDictionary_string_bool& boolDictionary() const { return _boolDictionary; }

    /// The four maps, in file order; the name is not stored.
    static void RegisterType(engine::TypeBuilder<PersistentData>& builder);

  private:
    std::string _fileName;
    SerializableDictionary_string_string _stringDictionary;
    SerializableDictionary_string_float _floatDictionary;
    SerializableDictionary_string_int _intDictionary;
    SerializableDictionary_string_bool _boolDictionary;
};
