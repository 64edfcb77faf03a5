#pragma once
// CloudMetadataUtil: conversions of the metadata record to and from its stored text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tavik-common/cloud-core/cloud_metadata.h"

namespace TavikCommon::Cloud::Sync {

class CloudMetadataUtil {
  public:
    static std::vector<std::uint8_t> ToBytes(const ICloudMetadata& meta);
    static std::string ToJson(const ICloudMetadata& meta) { return meta.ToJson(); }
    static std::string ToJsonPretty(const CloudMetadata& meta) { return meta.KeyValueData::ToJson(true); }
    static std::string FromBytes(const std::vector<std::uint8_t>& data);
    static std::shared_ptr<CloudMetadata> FromBytesToCloudMetadata(const std::vector<std::uint8_t>& data);
    /// None for empty text and for text that does not parse or is not the record's shape (then with the
    /// reason). Text that parses with none of the keys gives an empty record.
    static std::shared_ptr<CloudMetadata> FromJson(std::string_view json, std::string* reason = nullptr);
    static std::int64_t GetDateTimeFromMetadata(const ICloudMetadata& meta) { return meta.GetDateTime(); }
    /// The stamp in local time, "yyyy-MM-dd HH:mm:ss", for display.
    static std::string GetLocalTimeFromMetadata(const ICloudMetadata& meta);
};

}  // namespace TavikCommon::Cloud::Sync
