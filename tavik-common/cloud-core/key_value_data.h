#pragma once
// KeyValueData: three independent string-keyed maps (float, int, string), the shape of both the
// preference file and the save-file metadata. One key may hold a value in each map at once.
//
// Stored form, compact:
// {"_floatValues":{"_keys":[...],"_values":[...]},"_intValues":{...},"_stringValues":{...}}

#include <cstdint>
#include <string>
#include <string_view>

#include "tavik-common/core/General/serializable_dictionary.h"

namespace TavikCommon::Cloud::Core {

class KeyValueData {
  public:
    virtual ~KeyValueData() = default;

    virtual void SetInt(const std::string& id, std::int32_t value) { _intValues.Set(id, value); }
    virtual void SetFloat(const std::string& id, float value) { _floatValues.Set(id, value); }
    virtual void SetString(const std::string& id, const std::string& value) { _stringValues.Set(id, value); }
    /// Each getter reads only its own map.
    virtual std::int32_t GetInt(const std::string& id, std::int32_t defaultValue) const;
    virtual float GetFloat(const std::string& id, float defaultValue) const;
    virtual std::string GetString(const std::string& id, const std::string& defaultValue) const;
    /// True when any of the three maps holds the key.
    virtual bool ContainsKey(const std::string& id) const;
    /// From all three maps.
    virtual void DeleteKey(const std::string& id);
    void ClearAll();

    const SerializableDictionary_string_float& floatValues() const { return _floatValues; }
    const SerializableDictionary_string_int& intValues() const { return _intValues; }
    const SerializableDictionary_string_string& stringValues() const { return _stringValues; }

    std::string ToJson(bool pretty = false) const;
    /// Each of the three members present replaces its map whole; a missing member leaves its map. Text that
    /// does not parse, or is not the record's shape, changes nothing and gives false with the reason.
    bool FromJson(std::string_view json, std::string* reason = nullptr);

  protected:
    SerializableDictionary_string_float _floatValues;
    SerializableDictionary_string_int _intValues;
    SerializableDictionary_string_string _stringValues;
};

}  // namespace TavikCommon::Cloud::Core
