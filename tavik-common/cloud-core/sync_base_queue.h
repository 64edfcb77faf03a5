#pragma once
// SyncBaseQueue: a queue of batches of save-file ids that feeds the back end one id at a time. It has at most
// one operation out, sends at most one id per frame (ConsumeQueueItem), handles a batch's ids in order and
// batch after batch, and reports each finished batch to its callback, then each conflicted id to the sync
// system's OnConflict.
//
// Every id sent carries a ticket; an answer is taken only when it comes for the ticket out and names the id
// sent. Anything else (a back end answering twice, an answer after a reset, an answer naming another id) is
// dropped with one error line, so it can never be credited to the head batch.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::Core {
class BaseCloudSystem;
class CloudResponseData;
class CloudService;
}  // namespace TavikCommon::Cloud::Core

namespace TavikCommon::Cloud::Sync {

class SyncCloudSystem;

class SyncBaseQueue : public Core::IInitialiseSystem,
                      public Core::ISystem,
                      public Core::IRequestExecuteSystem {
  public:
    explicit SyncBaseQueue(Core::CloudService& service);

    /// Takes the back end.
    void Initialise() override;
    /// Drops every batch and callback without calling them, clears the executing mark and the positions;
    /// answers to ids sent before are dropped when they come.
    void Reset() override;
    void RequestExecute() override { ConsumeQueueItem(); }

    /// Sends the head batch's next id, unless an operation is out, there is nothing to send, or the back end
    /// already has that id in flight (then the queue waits). Whether an id was sent.
    bool ConsumeQueueItem();

    /// No array: the callback is told Failure with no ids; an empty array: Success with it, at once;
    /// otherwise a copy of the ids becomes a new batch.
    void AddIds(const std::vector<std::string>* ids, Core::SyncResponse callback);
    void AddIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
        AddIds(&ids, std::move(callback));
    }
    void AddId(const std::string& id, Core::SyncResponse callback);

    /// Batches waiting or running; a finishing batch counts while its callback runs.
    int QueueCount() const { return static_cast<int>(_requestIdsList.size()); }
    bool IsExecuting() const { return _isExecuting; }
    /// The sync system the constructor found; none when it was built out of order.
    SyncCloudSystem* SyncCloud() const { return _syncCloudSystem; }
    virtual const char* Name() const = 0;

  protected:
    /// Sends one id to the back end; the answer goes to Answer with the ticket it was sent under.
    virtual void OnQueueOperation(const std::string& id, std::uint64_t ticket) = 0;

    /// Whether an answer belongs to the id out under this ticket; one error line when not.
    bool Accept(std::uint64_t ticket, const Core::CloudResponseData& data, const char* operation) const;
    /// The end of the id out: records its result and finishes the batch when it was the last id.
    void OnQueueOperationTerminated(Core::ResultCode result);

    /// Starts an operation that is not an id of a batch (the download queue's listing): marks the queue
    /// executing and gives the ticket its answer must carry.
    std::uint64_t BeginOperation();
    bool IsCurrent(std::uint64_t ticket) const { return _isExecuting && ticket == _ticket; }
    void EndOperation() { _isExecuting = false; }

    /// Where the id's local file lies: its registered path, else the path the file system would give it.
    std::string LocalPathFor(const std::string& id) const;
    /// The end of an upload-like answer (commit or resolve) for the id out under the ticket: a success
    /// stores the change tag the back end returned, then the id's end is recorded.
    void EndUploadAnswer(std::uint64_t ticket, Core::ResultCode code, const Core::CloudResponseData& data,
                         const char* operation);

    Core::CloudService* _service;
    SyncCloudSystem* _syncCloudSystem;
    Core::BaseCloudSystem* _baseCloudSystem = nullptr;

  private:
    void FinishHeadBatch();

    std::deque<std::vector<std::string>> _requestIdsList;
    std::deque<Core::SyncResponse> _callbackList;
    std::vector<int> _successIdsIndices;
    std::vector<int> _conflictsIdsIndices;
    int _innerListIndex = 0;
    bool _isExecuting = false;
    Core::ResultCode _lastResult = Core::ResultCode::Success;
    // The id out and the ticket it was sent under; a reset moves the ticket on.
    std::string _sentId;
    std::uint64_t _ticket = 0;
    std::uint64_t _lastTicket = 0;
    // Moves on at every reset, so that a batch finishing across a reset (a callback that resets the library)
    // does not remove a batch queued after it.
    std::uint64_t _resets = 0;
};

}  // namespace TavikCommon::Cloud::Sync
