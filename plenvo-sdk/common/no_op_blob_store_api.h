#pragma once
// NoOpBlobStoreApi: the blob store off Android: an empty store where every operation succeeds, each
// answered from a worker thread.

#include "plenvo-sdk/api/i_blob_store_api.h"

namespace Plenvo::Games::Storage::Blobs {

class NoOpBlobStoreApi final : public IBlobStoreApi {
  public:
    /// An empty list.
    engine::Task<PlenvoResult<std::vector<std::string>>> GetPlayerBlobs() override;
    /// No conflict.
    engine::Task<PlenvoResult<WritePlayerBlobResult>> WritePlayerBlob(std::string name,
                                                                      BlobContainer blobContainer) override;
    /// A container of zero bytes without a time stamp, which the cloud back end takes as an empty file.
    engine::Task<PlenvoResult<ReadPlayerBlobResult>> ReadPlayerBlob(std::string name) override;
    /// No conflict.
    engine::Task<PlenvoResult<DeletePlayerBlobResult>> DeletePlayerBlob(std::string name) override;
    engine::Task<PlenvoResult<void>> ResolveConflict(std::string name,
                                                     ConflictResolution resolution) override;
};

}  // namespace Plenvo::Games::Storage::Blobs
