#pragma once
// CloudPreferences: the library's settings for the current account (change tags, slot count, active slot),
// kept in the account's "Preferences/Preferences.dat".

#include <optional>
#include <string>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/key_value_data.h"

namespace TavikCommon::Cloud::Core {

class CloudPreferences : public KeyValueData, public IComponentData {
  public:
    static constexpr const char* KEY_PREFIX = "ChangeTag_";

    /// An empty tag leaves an older one in place.
    void SetChangeTag(const std::string& id, const std::string& tag) {
        if (!tag.empty()) SetString(KEY_PREFIX + id, tag);
    }
    std::optional<std::string> GetChangeTag(const std::string& id) const {
        std::string tag;
        if (!_stringValues.TryGetValue(KEY_PREFIX + id, tag)) return std::nullopt;
        return tag;
    }
    bool HasChangeTag(const std::string& id) const { return ContainsKey(KEY_PREFIX + id); }
    void RemoveChangeTag(const std::string& id) { DeleteKey(KEY_PREFIX + id); }

    /// Overwrites the record from the text when it is not empty; see KeyValueData::FromJson.
    bool LoadFromJson(const std::string& json, std::string* reason = nullptr) {
        return json.empty() || FromJson(json, reason);
    }
    void Reset() override { ClearAll(); }
};

}  // namespace TavikCommon::Cloud::Core
