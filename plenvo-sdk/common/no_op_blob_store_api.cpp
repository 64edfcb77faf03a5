/*
 * Answers each blob operation with a fixed success built on a worker. Names, containers and
 * resolutions are ignored and nothing is stored, so a read after a write still gives zero bytes.
 */
#include "plenvo-sdk/common/no_op_blob_store_api.h"

#include "plenvo-sdk/common/worker_answer.h"

namespace Plenvo::Games::Storage::Blobs {

engine::Task<PlenvoResult<std::vector<std::string>>> NoOpBlobStoreApi::GetPlayerBlobs() {
    // Like the other lambdas here, this one captures nothing, so a pending answer does not depend
    // on this object.
    return AnswerOnWorker<PlenvoResult<std::vector<std::string>>>(
        [] { return PlenvoResult<std::vector<std::string>>(std::vector<std::string>{}); });
}

engine::Task<PlenvoResult<WritePlayerBlobResult>> NoOpBlobStoreApi::WritePlayerBlob(std::string,
                                                                                    BlobContainer) {
    return AnswerOnWorker<PlenvoResult<WritePlayerBlobResult>>(
        [] { return PlenvoResult<WritePlayerBlobResult>(WritePlayerBlobResult(std::nullopt)); });
}

// A name that was never written also succeeds, with an empty container instead of an error.
engine::Task<PlenvoResult<ReadPlayerBlobResult>> NoOpBlobStoreApi::ReadPlayerBlob(std::string) {
    return AnswerOnWorker<PlenvoResult<ReadPlayerBlobResult>>(
        [] { return PlenvoResult<ReadPlayerBlobResult>(ReadPlayerBlobResult(BlobContainer(Bytes{}))); });
}

engine::Task<PlenvoResult<DeletePlayerBlobResult>> NoOpBlobStoreApi::DeletePlayerBlob(std::string) {
    return AnswerOnWorker<PlenvoResult<DeletePlayerBlobResult>>(
        [] { return PlenvoResult<DeletePlayerBlobResult>(DeletePlayerBlobResult(std::nullopt)); });
}

// Succeeds for any name, although the writes and deletes above report no conflict to resolve.
engine::Task<PlenvoResult<void>> NoOpBlobStoreApi::ResolveConflict(std::string, ConflictResolution) {
    return AnswerOnWorker<PlenvoResult<void>>([] { return PlenvoResult<void>(); });
}

}  // namespace Plenvo::Games::Storage::Blobs
