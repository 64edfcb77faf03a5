#pragma once
// AndroidBlobStore: the player blob store over the service's Android SDK. Each operation logs its line,
// calls the service SDK object with a new result callback and returns at once; the result completes
// when the service answers, on its thread. Called from the main thread.

#include "platform/android/object_handle.h"
#include "plenvo-sdk/api/i_blob_store_api.h"

namespace Plenvo::Games::Storage::Blobs {

class AndroidBlobStore final : public IBlobStoreApi {
  public:
    /// Every instance uses the one static handle, set here.
    explicit AndroidBlobStore(platform::android::ObjectHandle serviceSdk);

    engine::Task<PlenvoResult<std::vector<std::string>>> GetPlayerBlobs() override;
    /// A container without bytes passes no text as the second argument.
    engine::Task<PlenvoResult<WritePlayerBlobResult>> WritePlayerBlob(std::string name,
                                                                      BlobContainer blobContainer) override;
    engine::Task<PlenvoResult<ReadPlayerBlobResult>> ReadPlayerBlob(std::string name) override;
    engine::Task<PlenvoResult<DeletePlayerBlobResult>> DeletePlayerBlob(std::string name) override;
    /// The resolution goes as an int: 0 keep local, 1 keep remote.
    engine::Task<PlenvoResult<void>> ResolveConflict(std::string name,
                                                     ConflictResolution resolution) override;

    /// The shared handle; when it is null (the service SDK object could not be made), made again.
    static platform::android::ObjectHandle pvgSdk();
};

}  // namespace Plenvo::Games::Storage::Blobs
