#pragma once
// ICloudMetadata: the metadata record at the head of every save file.

#include <cstdint>
#include <string>

namespace TavikCommon::Cloud::Sync {

class ICloudMetadata {
  public:
    virtual ~ICloudMetadata() = default;
    virtual std::int32_t GetInt(const std::string& id, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(const std::string& id, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& id, const std::string& defaultValue) const = 0;
    virtual bool ContainsKey(const std::string& id) const = 0;
    virtual void SetInt(const std::string& id, std::int32_t newValue) = 0;
    virtual void SetFloat(const std::string& id, float newValue) = 0;
    virtual void SetString(const std::string& id, const std::string& newValue) = 0;
    /// The write time as UTC ticks (100 ns since 0001-01-01).
    virtual std::int64_t GetDateTime() const = 0;
    virtual std::string VersionString() const = 0;
    virtual void SetVersionString(const std::string& version) = 0;
    virtual void DeleteKey(const std::string& id) = 0;
    virtual std::string DeviceUniqueID() const = 0;
    /// Stamps the record with now and this device, as every write does.
    virtual void StampForWrite() = 0;
    /// Compact JSON of the record.
    virtual std::string ToJson() const = 0;
};

}  // namespace TavikCommon::Cloud::Sync
