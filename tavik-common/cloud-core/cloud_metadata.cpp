/*
 * Builds and reads the metadata of a save, held as text values under the CloudConstant keys.
 * Create makes a stamped record, StampForWrite renews the stamp of an existing one, and
 * GetDateTime turns the stored text back into ticks. Time and device are written together in both
 * cases, so they describe the same write.
 */
#include "tavik-common/cloud-core/cloud_metadata.h"

#include <charconv>

#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {

using Core::CloudConstant;

std::shared_ptr<CloudMetadata> CloudMetadata::Create(const std::string& version) {
    auto record = std::make_shared<CloudMetadata>();
    std::string written = version;
    // The built-in default stands unless both a service and its configuration are present.
    if (written.empty()) {
        written = Core::CloudConfig::META_DEFAULT_VERSION;
        if (const Core::CloudService* service = Core::CloudService::Instance().Get())
            if (const Core::CloudConfig* config = service->GetCloudConfig())
                written = config->metaDataVersion;
    }
    record->SetString(CloudConstant::VERSION_KEY, written);
    record->SetString(CloudConstant::TIME_STAMP_KEY, std::to_string(engine::Clock::UtcNowTicks()));
    record->WriteDeviceUniqueID();
    return record;
}

std::int64_t CloudMetadata::GetDateTime() const {
    // A missing stamp gives 0 quietly, while an unreadable one also writes an error line.
    if (!_stringValues.ContainsKey(CloudConstant::TIME_STAMP_KEY)) return 0;
    const std::string text = KeyValueData::GetString(CloudConstant::TIME_STAMP_KEY, {});
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars stops at the first character that is not a digit and still reports success, so
    // "123abc" is caught only by the end test. Empty text and numbers too large for 64 bits come
    // back as errors.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 ||
        ticks > engine::Clock::kMaxTicks) {
        D::Error("CloudMetadata", "The save's \"TimeStamp\"", text,
                 "is not a tick count; the save counts as the oldest.");
        return 0;
    }
    return ticks;
}

std::string CloudMetadata::VersionString() const {
    return KeyValueData::GetString(CloudConstant::VERSION_KEY, {});
}

void CloudMetadata::SetVersionString(const std::string& version) {
    KeyValueData::SetString(CloudConstant::VERSION_KEY, version);
}

void CloudMetadata::WriteDeviceUniqueID() {
    KeyValueData::SetString(CloudConstant::DEVICE_UNIQUE_ID_KEY, ThisDeviceId());
}

// Because of the fallback, a record without the key looks as if this device wrote it.
std::string CloudMetadata::DeviceUniqueID() const {
    return KeyValueData::GetString(CloudConstant::DEVICE_UNIQUE_ID_KEY, ThisDeviceId());
}

// Leaves "Version" and any added keys as they were.
void CloudMetadata::StampForWrite() {
    KeyValueData::SetString(CloudConstant::TIME_STAMP_KEY, std::to_string(engine::Clock::UtcNowTicks()));
    WriteDeviceUniqueID();
}

std::string CloudMetadata::ThisDeviceId() {
    return engine::Application::GetDeviceUniqueIdentifier();
}

}  // namespace TavikCommon::Cloud::Sync
