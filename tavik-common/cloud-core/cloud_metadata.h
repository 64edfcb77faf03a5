#pragma once
// CloudMetadata: the save file's metadata: "Version", "TimeStamp" (UTC ticks as decimal digits) and
// "DeviceUniqueIdentifier", plus whatever a caller added.

#include <cstdint>
#include <memory>
#include <string>

#include "tavik-common/cloud-core/i_cloud_metadata.h"
#include "tavik-common/cloud-core/key_value_data.h"

namespace TavikCommon::Cloud::Sync {

class CloudMetadata : public Core::KeyValueData, public ICloudMetadata {
  public:
    /// A new record stamped now. An empty version takes the registered service's configured metaDataVersion,
    /// or "1.0" without a service.
    static std::shared_ptr<CloudMetadata> Create(const std::string& version);

    std::int32_t GetInt(const std::string& id, std::int32_t defaultValue) const override {
        return KeyValueData::GetInt(id, defaultValue);
    }
    float GetFloat(const std::string& id, float defaultValue) const override {
        return KeyValueData::GetFloat(id, defaultValue);
    }
    std::string GetString(const std::string& id, const std::string& defaultValue) const override {
        return KeyValueData::GetString(id, defaultValue);
    }
    bool ContainsKey(const std::string& id) const override { return KeyValueData::ContainsKey(id); }
    void SetInt(const std::string& id, std::int32_t newValue) override { KeyValueData::SetInt(id, newValue); }
    void SetFloat(const std::string& id, float newValue) override { KeyValueData::SetFloat(id, newValue); }
    void SetString(const std::string& id, const std::string& newValue) override {
        KeyValueData::SetString(id, newValue);
    }
    void DeleteKey(const std::string& id) override { KeyValueData::DeleteKey(id); }

    /// The ticks of "TimeStamp". A record whose stamp is missing, not a decimal integer, negative or past the
    /// last tick gives 0 (the earliest time), so that such a save counts as the oldest.
    std::int64_t GetDateTime() const override;
    std::string VersionString() const override;
    void SetVersionString(const std::string& version) override;
    void WriteDeviceUniqueID();
    /// The stored identifier, or this device's when the key is absent.
    std::string DeviceUniqueID() const override;
    void StampForWrite() override;
    std::string ToJson() const override { return KeyValueData::ToJson(); }

    /// This device's identifier as the metadata records it.
    static std::string ThisDeviceId();
};

}  // namespace TavikCommon::Cloud::Sync
