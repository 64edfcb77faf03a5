/*
 * Turns the three maps into JSON text and back, and answers lookups by key. Writing goes through
 * MapToJson, which splits a map into two parallel lists. Reading goes through MapFromJson, which
 * pairs the lists up again by position after checking their shape. FromJson builds new maps on the
 * side and moves them into the fields as its last step, so a failed read leaves the current values
 * in place.
 */
#include "tavik-common/cloud-core/key_value_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Core {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCategory = "KeyValueData";

// Key and value are matched only by position, so Keys() and Values() must walk the map in the same
// order.
template <class Map>
Json MapToJson(const Map& map) {
    // Starting from an explicit array makes an empty map write [] rather than null, which
    // MapFromJson would refuse.
    Json keys = Json::array();
    Json values = Json::array();
    for (const auto& key : map.Keys()) keys.push_back(key);
    for (const auto& value : map.Values()) values.push_back(value);
    return Json{{"_keys", std::move(keys)}, {"_values", std::move(values)}};
}

// Reads one member into a fresh map; none (with the reason) when it is not the map's shape.
template <class Map, class Accept>
std::optional<Map> MapFromJson(const Json& member, const char* name, Accept accept, std::string& reason) {
    // On a value that is not an object, find gives end(), so these lookups may come before the
    // is_object test.
    const auto keys = member.find("_keys");
    const auto values = member.find("_values");
    if (!member.is_object() || keys == member.end() || values == member.end() || !keys->is_array() ||
        !values->is_array() || keys->size() != values->size()) {
        reason = std::string("\"") + name + "\" is not a map of two lists of equal length";
        return std::nullopt;
    }
    Map map;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        const Json& value = (*values)[i];
        if (!key.is_string() || !accept(value)) {
            reason = std::string("\"") + name + "\" holds an entry of the wrong type";
            return std::nullopt;
        }
        // Only the float map needs this branch: the int and string values were already fully
        // checked by accept.
        if constexpr (std::is_same_v<typename Map::ValueType, float>) {
            // A number past a float's range would read as infinity, which the writer spells null and the
            // next read refuses, losing the whole file: the key is kept and the number reads as 0.
            const float number = value.get<float>();
            if (!std::isfinite(number))
                D::Warn(kCategory, "The value of", key.get<std::string>(), "in", name,
                        "is out of a float's range; it reads as 0.");
            map.Set(key.get<std::string>(), std::isfinite(number) ? number : 0.0f);
        } else {
            map.Set(key.get<std::string>(), value.get<typename Map::ValueType>());
        }
    }
    return map;
}

// The parser stores non-negative integers as unsigned, so those are compared before any signed
// conversion: 18446744073709551615 read as int64 would become -1 and pass. 2147483647 is accepted
// and 2147483648 refused; 3.0 is refused too, since it parses as a floating-point number.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::int32_t KeyValueData::GetInt(const std::string& id, std::int32_t defaultValue) const {
    std::int32_t value = 0;
    // The choice rests on whether the key was found, not on the value, so a stored 0 comes back as
    // 0 and not as the default.
    return _intValues.TryGetValue(id, value) ? value : defaultValue;
}

float KeyValueData::GetFloat(const std::string& id, float defaultValue) const {
    float value = 0.0f;
    return _floatValues.TryGetValue(id, value) ? value : defaultValue;
}

std::string KeyValueData::GetString(const std::string& id, const std::string& defaultValue) const {
    std::string value;
    return _stringValues.TryGetValue(id, value) ? value : defaultValue;
}

bool KeyValueData::ContainsKey(const std::string& id) const {
    return _floatValues.ContainsKey(id) || _intValues.ContainsKey(id) || _stringValues.ContainsKey(id);
}

void KeyValueData::DeleteKey(const std::string& id) {
    _floatValues.Remove(id);
    _intValues.Remove(id);
    _stringValues.Remove(id);
}

void KeyValueData::ClearAll() {
    _floatValues.Clear();
    _intValues.Clear();
    _stringValues.Clear();
}

std::string KeyValueData::ToJson(bool pretty) const {
    const Json record = {{"_floatValues", MapToJson(_floatValues)},
                         {"_intValues", MapToJson(_intValues)},
                         {"_stringValues", MapToJson(_stringValues)}};
    // Indent -1 gives one compact line. The replace handler swaps invalid UTF-8 for U+FFFD, where
    // the default handler would throw and stop the write.
    return record.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

bool KeyValueData::FromJson(std::string_view json, std::string* reason) {
    std::string why;
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into a reason.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        why = "the text is not JSON";
    } else if (!root.is_object()) {
        why = "the text is not a JSON object";
    } else {
        // An optional left empty means the member was missing, so {} returns true and changes
        // nothing.
        std::optional<SerializableDictionary_string_float> floats;
        std::optional<SerializableDictionary_string_int> ints;
        std::optional<SerializableDictionary_string_string> strings;
        bool shaped = true;
        if (const auto found = root.find("_floatValues"); found != root.end())
            shaped = (floats = MapFromJson<SerializableDictionary_string_float>(
                          *found, "_floatValues", [](const Json& v) { return v.is_number(); }, why))
                         .has_value();
        // Once one member has failed, the later ones are skipped, so the reason names the first
        // failure. With good floats and a bad int list, the new floats are dropped as well.
        if (const auto found = root.find("_intValues"); shaped && found != root.end())
            shaped =
                (ints = MapFromJson<SerializableDictionary_string_int>(*found, "_intValues", IsInt32, why))
                    .has_value();
        if (const auto found = root.find("_stringValues"); shaped && found != root.end())
            shaped = (strings = MapFromJson<SerializableDictionary_string_string>(
                          *found, "_stringValues", [](const Json& v) { return v.is_string(); }, why))
                         .has_value();
        if (shaped) {
            // All members checked first, so a damaged text changes nothing.
            if (floats) _floatValues = std::move(*floats);
            if (ints) _intValues = std::move(*ints);
            if (strings) _stringValues = std::move(*strings);
            return true;
        }
    }
    // Reached only on failure; a successful read leaves the caller's reason string untouched.
    if (reason != nullptr) *reason = why;
    return false;
}

}  // namespace TavikCommon::Cloud::Core
