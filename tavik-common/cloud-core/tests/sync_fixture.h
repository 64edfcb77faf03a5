#pragma once
// A library over the scripted back end, with the sync system's pieces at hand and a journal of every batch
// callback and conflict the tests give, in the order they came.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_delete_system.h"
#include "tavik-common/cloud-core/sync_download_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/sync_resolve_system.h"
#include "tavik-common/cloud-core/sync_upload_system.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"

namespace cloudtest {

using TavikCommon::Cloud::Sync::CloudMetadata;
using Bytes = std::vector<std::uint8_t>;

inline const char* CodeName(ResultCode code) {
    static const char* const kNames[] = {"Success",
                                         "SuccessWithConflict",
                                         "Failure",
                                         "FailureItemNotInCloud",
                                         "FailureNoNetwork",
                                         "FailureItemNotInLocal",
                                         "FailureServerReturnNoBinary",
                                         "FailureNotEnoughCloudStorage",
                                         "FailureExceededUploadLimit",
                                         "FailureSlotIdNameInvalid",
                                         "FailureSlotSizeExceeded"};
    const auto index = static_cast<std::size_t>(code);
    return index < std::size(kNames) ? kNames[index] : "?";
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

/// The test world's clock stands still: each save the fixture writes is stamped a second after the last.
inline void NextStamp() {
    engine::Clock::AdvanceSimulated(engine::Clock::kTicksPerSecond);
}

/// A save file at path with the payload, written by the named device.
inline void WriteSaveFile(const std::string& path, const std::string& payload,
                          const std::string& device = "dev") {
    NextStamp();
    engine::File::CreateDirectory(engine::Path::GetDirectoryName(path));
    const std::string own = engine::Application::GetDeviceUniqueIdentifier();
    engine::Application::SetDeviceUniqueIdentifier(device);
    auto meta = CloudMetadata::Create("");
    TavikCommon::Cloud::Sync::SyncFileWriter::WriteFile(path, *meta, Text(payload));
    engine::Application::SetDeviceUniqueIdentifier(own);
}

/// A save file at `to` with the metadata of the one at `from` (same stamp; same device unless one is named)
/// and another payload.
inline void WriteWithMetadataOf(const std::string& from, const std::string& to, const std::string& payload,
                                const std::string& device = {}) {
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(from, meta, data);
    if (!device.empty()) meta->SetString("DeviceUniqueIdentifier", device);
    const std::string json = meta->ToJson();
    Bytes bytes{static_cast<std::uint8_t>(json.size() & 0xff), static_cast<std::uint8_t>(json.size() >> 8)};
    bytes.insert(bytes.end(), json.begin(), json.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    engine::File::CreateDirectory(engine::Path::GetDirectoryName(to));
    engine::File::WriteAllBytes(to, bytes);
}

/// The payload of a save file, "<none>" when there is no file, "<unreadable>" when it does not read.
inline std::string PayloadAt(const std::string& path) {
    if (!engine::File::FileExists(path)) return "<none>";
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    if (!TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(path, meta, data)) return "<unreadable>";
    return std::string(data.begin(), data.end());
}

inline std::string StampAt(const std::string& path) {
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    if (!TavikCommon::Cloud::Sync::SyncFileReader::ReadFile(path, meta, data)) return {};
    return meta->GetString("TimeStamp", "");
}

struct SyncWorld : CloudWorld {
    CloudService* service = Spawn();
    ScriptedBackEnd& backEnd = BackEnd(*service);
    TavikCommon::Cloud::Sync::SyncCloudSystem& sync =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncCloudSystem>();
    TavikCommon::Cloud::Sync::SyncFileOperationSystem& files =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncFileOperationSystem>();
    TavikCommon::Cloud::Sync::SyncUploadSystem& upload =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncUploadSystem>();
    TavikCommon::Cloud::Sync::SyncDownloadSystem& download =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncDownloadSystem>();
    TavikCommon::Cloud::Sync::SyncDeleteSystem& remove =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncDeleteSystem>();
    TavikCommon::Cloud::Sync::SyncResolveSystem& resolve =
        *service->GetSystem<TavikCommon::Cloud::Sync::SyncResolveSystem>();
    TavikCommon::Cloud::Sync::LocalStorageData& local =
        *service->GetComponentData<TavikCommon::Cloud::Sync::LocalStorageData>();
    TavikCommon::Cloud::Sync::LocalCacheData& cache =
        *service->GetComponentData<TavikCommon::Cloud::Sync::LocalCacheData>();
    CloudPreferences& preferences = *service->GetComponentData<CloudPreferences>();
    CloudConfig& config = *service->GetCloudConfig();
    /// "name Code [ids]" of every callback made with Record, and "conflict id" of every OnConflict.
    std::vector<std::string> heard;

    SyncWorld() {
        sync.SetOnConflict([this](const std::string& id) { heard.push_back("conflict " + id); });
    }

    SyncResponse Record(const std::string& name) {
        return [this, name](ResultCode code, const std::vector<std::string>& ids) {
            std::string line = name + " " + CodeName(code) + " [";
            for (std::size_t i = 0; i < ids.size(); ++i) line += (i ? "," : "") + ids[i];
            heard.push_back(line + "]");
        };
    }

    void Frame(int frames = 1) { world.Step(frames); }

    std::string LocalPath(const std::string& id) const { return files.GenerateLocalStoragePathFromId(id); }
    std::string CachePath(const std::string& id) const { return files.GenerateCacheStoragePathFromId(id); }
    std::string LocalPayload(const std::string& id) const { return PayloadAt(LocalPath(id)); }

    /// A local save written through the sync system, without queueing an upload.
    void SaveLocal(const std::string& id, const std::string& payload) {
        NextStamp();
        auto meta = CloudMetadata::Create("");
        sync.Save(id, *meta, Text(payload), nullptr, true);
    }
    /// A file in the cloud, written by the named device, with the cloud's change tag.
    void PutInCloud(const std::string& id, const std::string& payload, const std::string& tag,
                    const std::string& device = "dev") {
        WriteSaveFile(backEnd.CloudPath(id), payload, device);
        backEnd.cloudTags[id] = tag;
    }
    std::string Tag(const std::string& id) const { return preferences.GetChangeTag(id).value_or("<none>"); }
};

}  // namespace cloudtest
