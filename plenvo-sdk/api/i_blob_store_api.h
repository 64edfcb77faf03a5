#pragma once
// The player blob store: named byte blobs per player in the service's cloud. Blob names are the cloud
// library's save-file ids.

#include <string>
#include <vector>

#include "engine/threading/completion_source.h"
#include "plenvo-sdk/api/blob_records.h"
#include "plenvo-sdk/api/plenvo_result.h"

namespace Plenvo::Games::Storage::Blobs {

class IBlobStoreApi {
  public:
    virtual ~IBlobStoreApi() = default;

    /// The player's blob names.
    virtual engine::Task<PlenvoResult<std::vector<std::string>>> GetPlayerBlobs() = 0;
    virtual engine::Task<PlenvoResult<WritePlayerBlobResult>> WritePlayerBlob(
        std::string name, BlobContainer blobContainer) = 0;
    virtual engine::Task<PlenvoResult<ReadPlayerBlobResult>> ReadPlayerBlob(std::string name) = 0;
    virtual engine::Task<PlenvoResult<DeletePlayerBlobResult>> DeletePlayerBlob(std::string name) = 0;
    virtual engine::Task<PlenvoResult<void>> ResolveConflict(std::string name,
                                                             ConflictResolution resolution) = 0;
};

}  // namespace Plenvo::Games::Storage::Blobs
