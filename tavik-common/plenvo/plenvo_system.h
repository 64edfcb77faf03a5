#pragma once
// PlenvoSystem: the cloud-save library's back end over the subscription service's player blob store. Each
// save file is one blob named by its id. The store answers on the service's threads and the continuations
// run on the SDK layer's worker pool; a continuation never calls into the library: it turns the answer into
// an event and queues it, and Execute, on the main thread, hands each event to the library's completion.
//
// Two hand-over rules keep a reset safe. Every event carries the back end's generation, which Reset raises:
// Execute drops events of an older generation, so an answer that was still on a worker when the library
// reset can neither complete the new account's request for the same id nor reach its batch. And a blob that
// must land in the cache folder travels in the event as bytes: Execute writes it, on the main thread, where
// the library also wipes and reads that folder, and only for a current event.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "plenvo-sdk/api/blob_records.h"
#include "plenvo-sdk/api/plenvo_error.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_file_system.h"

namespace TavikCommon::Cloud::PlenvoGames {

class PlenvoSystem : public Core::BaseCloudSystem,
                     public Core::IInitialiseSystem,
                     public Core::IExecuteSystem {
  public:
    static constexpr const char* PLENVO_CHANGE_TAG = "PlenvoChangeTag";
    static constexpr std::size_t kInitialQueueCapacity = 5;
    /// The commit's platform code for a local file that does not read.
    static constexpr int kMissingLocalFileCode = -5;

    using InternalOperationDelegate =
        std::function<void(const Core::ResponseDelegate& callback, Core::ResultCode resultCode,
                           const Core::CloudResponseData& data)>;
    using InternalConflictDelegate =
        std::function<void(Core::ResultCode resultCode, const Core::CloudResponseData& data)>;

    /// What a blob that travels with an event becomes in Execute.
    enum class CacheBlob {
        None,
        /// The fetched copy: written to the cache file named by the request's id; a failed write turns the
        /// fetch into Failure.
        Fetched,
        /// A conflict's copy: written the same way; a failed write drops the event.
        Conflict,
    };

    struct EventToDispatchMainThread {
        InternalOperationDelegate internalOperation;
        InternalConflictDelegate internalConflictOperation;
        Core::ResponseDelegate callback;
        Core::ResultCode resultCode = Core::ResultCode::Success;
        Core::CloudResponseData responseData;
        /// The back end's generation when the request was sent.
        std::uint64_t generation = 0;
        CacheBlob cacheBlob = CacheBlob::None;
        std::string cacheName;
        Plenvo::Games::Storage::Blobs::Bytes blob;
    };

    explicit PlenvoSystem(Core::CloudService& cloudService);

    std::string Name() const override { return "Plenvo"; }
    static std::string GetChangeTag() { return PLENVO_CHANGE_TAG; }

    void Initialise() override;
    /// Drops the queued events and every answer still to come for the requests sent so far.
    void Reset() override;
    /// Dispatches every queued event, oldest first. Each is taken out under the lock and handled after it
    /// is released, so a handler may send a new request.
    void Execute() override;

    std::size_t QueuedEvents() const;
    std::size_t QueueCapacity() const;
    std::uint64_t Generation() const { return _generation; }

    static int PlenvoErrorCodeToInt(const std::optional<Plenvo::Games::PlenvoError>& error);
    static std::string PlenvoErrorMessage(const std::optional<Plenvo::Games::PlenvoError>& error);
    static Core::ResultCode PlenvoErrorToResultCode(const std::optional<Plenvo::Games::PlenvoError>& error);
    /// A response with one entry for a set slot id (no path, no tag), else none, with the code and message.
    static Core::CloudResponseData CreateResponseData(const std::string& slotId, int errorCode,
                                                      const std::string& errorMessage);

  protected:
    void PerformFetch(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformCommit(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformDelete(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformResolve(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;
    void PerformFetchAllIds(const Core::CloudFileData& data, Core::ResponseDelegate callback) override;

  public:
    /// The FIFO the continuations hand over through. Shared with them, so a continuation that finishes
    /// after the back end is gone queues into a queue nobody reads. A ring that only grows: it starts with
    /// room for kInitialQueueCapacity events and an empty Pop allocates nothing.
    class EventQueue {
      public:
        EventQueue();
        void Push(EventToDispatchMainThread event);
        bool Pop(EventToDispatchMainThread& out);
        void Clear();
        std::size_t Size() const;
        std::size_t Capacity() const;

      private:
        mutable std::mutex _mutex;
        std::vector<std::optional<EventToDispatchMainThread>> _ring;
        std::size_t _head = 0;
        std::size_t _count = 0;
    };

  private:
    InternalOperationDelegate Completion(void (Core::BaseCloudSystem::*handler)(
        Core::ResultCode, const Core::CloudResponseData&, const Core::ResponseDelegate&));
    void InternalCommit(const Core::CloudFileData& data, Core::ResponseDelegate callback);
    void InternalResolve(const Core::CloudFileData& data, Core::ResponseDelegate callback,
                         InternalOperationDelegate completion);
    /// Queues a request's failure without asking the store; Execute delivers it.
    static void QueueFailure(EventQueue& queue, std::uint64_t generation,
                             InternalOperationDelegate completion, Core::ResponseDelegate callback,
                             Core::CloudResponseData response);
    /// Sends the keep-local resolve of the id; its answer is queued for the completion. Any thread.
    static void SendResolve(const std::shared_ptr<EventQueue>& queue, std::uint64_t generation,
                            const std::string& id, Core::ResponseDelegate callback,
                            InternalOperationDelegate completion);
    /// The bytes to hand to the cache for a conflict: the remote copy's, else the local copy's.
    static std::optional<Plenvo::Games::Storage::Blobs::Bytes> ConflictBlob(
        const Plenvo::Games::Storage::Blobs::Conflict& conflict);
    /// Queues the conflict event of a request, when the conflict carries a blob.
    static void AddConflictToEventQueue(EventQueue& queue, std::uint64_t generation,
                                        const std::string& slotId,
                                        const Plenvo::Games::Storage::Blobs::Conflict& conflict,
                                        const Core::ResponseDelegate& callback,
                                        InternalConflictDelegate handler,
                                        const std::optional<Plenvo::Games::PlenvoError>& error);
    /// Writes a travelling blob to the cache on the main thread; false when the event is to be dropped.
    bool WriteCacheBlob(EventToDispatchMainThread& event);

    std::shared_ptr<EventQueue> _eventQueue;
    Core::CloudFileSystem* _cloudFileSystem = nullptr;
    std::uint64_t _generation = 1;
};

}  // namespace TavikCommon::Cloud::PlenvoGames
