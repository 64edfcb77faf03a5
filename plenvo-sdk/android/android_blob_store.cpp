/*
 * Sends the player's blob operations to the service's Java SDK object. Each method logs its
 * arguments, packs them as JavaValues and calls SendRequest with the callback class that will
 * convert the answer. The service handle is static and shared, so all stores talk to the same
 * object.
 */
#include "plenvo-sdk/android/android_blob_store.h"

#include <atomic>

#include "engine/reflect/codecs.h"
#include "plenvo-sdk/android/android_blob_callbacks.h"
#include "plenvo-sdk/android/android_blob_store_parsers.h"
#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Storage::Blobs {
namespace {

using platform::android::JavaValue;
using platform::android::ObjectHandle;

// One handle for every instance.
ServiceSdkRef& Handle() {
    // Made on first use; C++ makes this initialisation thread-safe.
    static ServiceSdkRef handle;
    return handle;
}

}  // namespace

AndroidBlobStore::AndroidBlobStore(ObjectHandle serviceSdk) {
    // Constructing another store replaces the handle for the existing ones too.
    Handle().Set(serviceSdk);
}

ObjectHandle AndroidBlobStore::pvgSdk() {
    return Handle().Get();
}

engine::Task<PlenvoResult<std::vector<std::string>>> AndroidBlobStore::GetPlayerBlobs() {
    PvLog::Log("GetBlobs:");
    return SendRequest<AndroidGetBlobsCallback>(pvgSdk(), "getBlobs", {});
}

engine::Task<PlenvoResult<WritePlayerBlobResult>> AndroidBlobStore::WritePlayerBlob(
    std::string name, BlobContainer blobContainer) {
    // The name is logged before it is moved into the argument list below, as in the other
    // operations.
    PvLog::Log("WriteBlob name: " + name);
    JavaValue text;  // absent without bytes
    // Bytes that are present but empty still go as an empty text; only a container with no bytes
    // at all leaves the argument absent.
    if (const std::optional<Bytes>& bytes = blobContainer.Blob()) {
        // The size logged is that of the Base64 text, while the digest covers the raw bytes: 3
        // bytes show as (4) followed by "[3 bytes #" and the hash.
        const std::string base64 = engine::Base64Encode(*bytes);
        // The save itself stays out of the log: its size and digest stand for it.
        PvLog::Log("  base64String :(" + std::to_string(base64.size()) + ") " +
                   AndroidBlobStoreParsers::Digest(*bytes));
        text = JavaValue::Text(base64);
    }
    return SendRequest<AndroidWriteBlobCallback>(pvgSdk(), "writeBlob",
                                                 {JavaValue::Text(std::move(name)), text});
}

engine::Task<PlenvoResult<ReadPlayerBlobResult>> AndroidBlobStore::ReadPlayerBlob(std::string name) {
    PvLog::Log("ReadBlob name: " + name);
    return SendRequest<AndroidReadBlobCallback>(pvgSdk(), "readBlob", {JavaValue::Text(std::move(name))});
}

engine::Task<PlenvoResult<DeletePlayerBlobResult>> AndroidBlobStore::DeletePlayerBlob(std::string name) {
    PvLog::Log("DeleteBlob name: " + name);
    return SendRequest<AndroidDeleteBlobCallback>(pvgSdk(), "deleteBlob", {JavaValue::Text(std::move(name))});
}

engine::Task<PlenvoResult<void>> AndroidBlobStore::ResolveConflict(std::string name,
                                                                   ConflictResolution resolution) {
    PvLog::Log("ResolveConflict name: " + name + ", resolution: " + ToString(resolution));
    // The enum's numeric value crosses to Java, so reordering ConflictResolution would change what
    // the service is told.
    return SendRequest<AndroidResolveConflictCallback>(
        pvgSdk(), "resolveConflict",
        {JavaValue::Text(std::move(name)), JavaValue::Int(static_cast<std::int32_t>(resolution))});
}

}  // namespace Plenvo::Games::Storage::Blobs
