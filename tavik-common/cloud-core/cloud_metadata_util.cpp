/*
 * Converts metadata records to JSON bytes and back, and formats their time for display. The bytes
 * are the JSON text unchanged, so reading goes from bytes to text to FromJson, where the parsing
 * happens.
 */
#include "tavik-common/cloud-core/cloud_metadata_util.h"

#include <algorithm>

#include "engine/math/clock.h"

namespace TavikCommon::Cloud::Sync {

std::vector<std::uint8_t> CloudMetadataUtil::ToBytes(const ICloudMetadata& meta) {
    const std::string json = meta.ToJson();
    return std::vector<std::uint8_t>(json.begin(), json.end());
}

std::string CloudMetadataUtil::FromBytes(const std::vector<std::uint8_t>& data) {
    return std::string(data.begin(), data.end());
}

std::shared_ptr<CloudMetadata> CloudMetadataUtil::FromBytesToCloudMetadata(
    const std::vector<std::uint8_t>& data) {
    return FromJson(FromBytes(data));
}

std::shared_ptr<CloudMetadata> CloudMetadataUtil::FromJson(std::string_view json, std::string* reason) {
    if (json.empty()) {
        if (reason != nullptr) *reason = "the metadata is empty";
        return nullptr;
    }
    auto record = std::make_shared<CloudMetadata>();
    // The record is handed out only after a full parse, so a failure never exposes a partly filled
    // one.
    if (!record->FromJson(json, reason)) return nullptr;
    return record;
}

std::string CloudMetadataUtil::GetLocalTimeFromMetadata(const ICloudMetadata& meta) {
    const std::int64_t local =
        meta.GetDateTime() + engine::Clock::UtcOffsetMinutes() * engine::Clock::kTicksPerMinute;
    // A record without a usable stamp has 0 ticks, and a zone behind UTC would make that negative.
    // The clamp keeps the value within the clock's range before formatting.
    return engine::Clock::FormatTicks(std::clamp<std::int64_t>(local, 0, engine::Clock::kMaxTicks),
                                      "yyyy-MM-dd HH:mm:ss");
}

}  // namespace TavikCommon::Cloud::Sync
