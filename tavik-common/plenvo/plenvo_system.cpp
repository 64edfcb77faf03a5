/*
 * Turns the cloud library's fetch, list, commit, delete and resolve requests into calls on the
 * blob store, and the store's answers into events that the main thread completes later. A request
 * looks up the store, copies the queue pointer, the current generation and a completion into a
 * continuation, and returns; the continuation fills an event on a worker and pushes it. Execute
 * pops the events, skips outdated ones, writes travelling blobs to the cache and calls the
 * completion. Initialise has to run before a blob can be written, as it finds the cache's file
 * system. The queue's mutex guards the state that workers and the main thread share.
 */
#include "tavik-common/plenvo/plenvo_system.h"

#include <utility>

#include "engine/threading/worker_pool.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::PlenvoGames {

namespace {

using namespace Plenvo::Games::Storage::Blobs;
using Core::CloudResponseData;
using Core::ResponseDelegate;
using Core::ResultCode;
using Plenvo::Games::PlenvoError;
using Plenvo::Games::PlenvoResult;

constexpr const char* kCategory = "Plenvo";

// Looked up anew for each request and not kept, so callers test for null each time and queue a
// failure with kNoStoreCode in that case.
IBlobStoreApi* Store() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = Plenvo::Games::PlenvoGamesSdk::Instance();
    return sdk != nullptr ? sdk->BlobStoreApi() : nullptr;
}

/// The text a fetch answer with an unmapped error gets in place of the service's message.
std::string DescribeReadAnswer(const std::string& id, const PlenvoResult<ReadPlayerBlobResult>& answer) {
    // For id "slot1", code 7 and message "busy", with neither container nor conflict, the text is:
    // ReadPlayerBlob(slot1) answered error code=7 message="busy", no blob container, no conflict.
    std::string text = "ReadPlayerBlob(" + id + ") answered";
    if (answer.Error())
        text += " error code=" + std::to_string(answer.Error()->code()) + " message=\"" +
                answer.Error()->message() + "\"";
    else
        text += " no error";
    text += answer.Data().BlobContainer() ? ", a blob container" : ", no blob container";
    text += answer.Data().Conflict() ? ", a conflict" : ", no conflict";
    return text;
}

/// The store is missing (start-up did not install the SDK layer): the request fails on the main thread
/// at the next Execute, as any answer would.
constexpr int kNoStoreCode = -1;
constexpr const char* kNoStoreMessage = "The service's SDK layer is not installed";

}  // namespace

// --- EventQueue ---------------------------------------------------------------------------------------

PlenvoSystem::EventQueue::EventQueue() {
    // Fills the ring with empty slots. The size must not be 0: the index arithmetic takes a
    // remainder by it, and growth doubles it.
    _ring.resize(kInitialQueueCapacity);
}

// Adds at the tail, from a worker or the main thread. Nothing is refused or overwritten: a full
// ring grows first.
void PlenvoSystem::EventQueue::Push(EventToDispatchMainThread event) {
    std::lock_guard lock(_mutex);
    if (_count == _ring.size()) {
        std::vector<std::optional<EventToDispatchMainThread>> grown(_ring.size() * 2);
        // Copies in queue order, not slot order, so the oldest event lands in slot 0. With 5
        // slots, 5 events and the head at 3, slots 3, 4, 0, 1, 2 move to 0 to 4 of a ring of 10,
        // and the new event then goes to slot 5. Without resetting the head to 0 afterwards, the
        // next Pop would start at the wrong slot.
        for (std::size_t i = 0; i < _count; ++i) grown[i] = std::move(_ring[(_head + i) % _ring.size()]);
        _ring = std::move(grown);
        _head = 0;
    }
    // The tail is derived from head and count. With 5 slots, the head at 3 and 2 events waiting,
    // (3 + 2) % 5 puts the event in slot 0.
    _ring[(_head + _count) % _ring.size()] = std::move(event);
    ++_count;
}

// Takes the oldest event, or returns false and leaves the output untouched when the queue is
// empty.
bool PlenvoSystem::EventQueue::Pop(EventToDispatchMainThread& out) {
    std::optional<EventToDispatchMainThread> taken;
    {
        std::lock_guard lock(_mutex);
        if (_count == 0) return false;
        // Swapping with an empty optional also empties the slot, so the ring does not keep the
        // event's callbacks and blob alive until the slot is used again.
        taken.swap(_ring[_head]);
        _head = (_head + 1) % _ring.size();
        --_count;
    }
    // Assigned after the lock is released, because this destroys what the output held before. A
    // callback's captured objects may run code of their own when destroyed, and the mutex is not
    // recursive.
    out = std::move(*taken);
    return true;
}

// Empties the queue but keeps the size it has grown to: a ring of 10 is replaced by 10 empty
// slots, not by the initial 5.
void PlenvoSystem::EventQueue::Clear() {
    std::vector<std::optional<EventToDispatchMainThread>> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_ring);
        _ring.resize(dropped.size());
        _head = 0;
        _count = 0;
    }
    // The dropped events' callbacks are destroyed here, outside the lock.
}

// A snapshot: a worker may push right after the lock is released. Events of an older generation
// count too until Execute pops them.
std::size_t PlenvoSystem::EventQueue::Size() const {
    std::lock_guard lock(_mutex);
    return _count;
}

// Needs the lock although it only reads a size, since Push on a worker may be replacing the
// vector.
std::size_t PlenvoSystem::EventQueue::Capacity() const {
    std::lock_guard lock(_mutex);
    return _ring.size();
}

// --- Error helpers ------------------------------------------------------------------------------------

int PlenvoSystem::PlenvoErrorCodeToInt(const std::optional<PlenvoError>& error) {
    // 0 stands for "no error"; the switch in PerformFetch relies on it for its success case.
    return error ? error->code() : 0;
}

std::string PlenvoSystem::PlenvoErrorMessage(const std::optional<PlenvoError>& error) {
    return error ? error->message() : std::string();
}

// Does not tell errors apart. Only PerformFetch maps single error codes to result codes of their
// own; the other requests report Failure and leave the detail to the platform code and message.
ResultCode PlenvoSystem::PlenvoErrorToResultCode(const std::optional<PlenvoError>& error) {
    return error ? ResultCode::Failure : ResultCode::Success;
}

// Callers that later write to the first entry need a non-empty id. The list request passes an
// empty one on purpose: an entry made here would stand among the blob names it adds.
CloudResponseData PlenvoSystem::CreateResponseData(const std::string& slotId, int errorCode,
                                                   const std::string& errorMessage) {
    CloudResponseData response = slotId.empty() ? CloudResponseData() : CloudResponseData(slotId);
    response.platformResultCode = errorCode;
    response.errorMessage = errorMessage;
    return response;
}

// --- Set-up -------------------------------------------------------------------------------------------

PlenvoSystem::PlenvoSystem(Core::CloudService& cloudService)
    : BaseCloudSystem(cloudService), _eventQueue(std::make_shared<EventQueue>()) {}

void PlenvoSystem::Initialise() {
    // Null until this runs; WriteCacheBlob then treats each write as failed.
    _cloudFileSystem = _cloudService->GetSystem<Core::CloudFileSystem>();
    if (Core::CloudConfig* config = _cloudService->GetCloudConfig()) {
        config->setUseSafeCommit(false);
        config->setCheckDeviceUniqueId(true);
    }
}

void PlenvoSystem::Reset() {
    // Both steps are needed. Clear frees what is already queued, while the raised generation
    // catches answers still on their way: a request sent at generation 1 and answered after the
    // reset to 2 is queued with 1, and Execute skips it.
    ++_generation;
    _eventQueue->Clear();
}

std::size_t PlenvoSystem::QueuedEvents() const {
    return _eventQueue->Size();
}

std::size_t PlenvoSystem::QueueCapacity() const {
    return _eventQueue->Capacity();
}

// Adapts a library handler to the event's delegate, which takes the callback first while the
// handler takes it last. The requests differ only in the handler they pass.
PlenvoSystem::InternalOperationDelegate PlenvoSystem::Completion(
    void (Core::BaseCloudSystem::*handler)(ResultCode, const CloudResponseData&, const ResponseDelegate&)) {
    // Called only from Execute, on the main thread, while this back end is alive.
    return [this, handler](const ResponseDelegate& callback, ResultCode code, const CloudResponseData& data) {
        (this->*handler)(code, data, callback);
    };
}

// --- Dispatch -----------------------------------------------------------------------------------------

bool PlenvoSystem::WriteCacheBlob(EventToDispatchMainThread& event) {
    if (event.cacheBlob == CacheBlob::None) return true;
    std::string path;
    const bool written = _cloudFileSystem != nullptr &&
                         _cloudFileSystem->WriteDataToTempCachePath(event.cacheName, event.blob, path);
    if (!written) {
        D::Error(kCategory, "Cannot write the blob of", event.cacheName, "to the cache folder.");
        // Dropping the conflict leaves no request unanswered: the fetch or commit it came from
        // queued its own completion as a separate event before it.
        if (event.cacheBlob == CacheBlob::Conflict) return false;
        event.resultCode = ResultCode::Failure;
        return true;
    }
    // A fetched blob replaces the whole entry, so that it carries id, path and change tag. A
    // conflict keeps the entry made from its slot id and gains only the path; its tag stays unset.
    if (event.cacheBlob == CacheBlob::Fetched)
        event.responseData.Filedata().front() = Core::CloudFileData(event.cacheName, path, PLENVO_CHANGE_TAG);
    else
        event.responseData.Filedata().front().Filepath = path;
    return true;
}

// Runs until the queue is empty, so an event that a handler queues directly, such as a failure for
// a missing store, is delivered in this same call. The generation is compared for each event, so a
// handler that calls Reset also stops older events queued behind it.
void PlenvoSystem::Execute() {
    EventToDispatchMainThread event;
    while (_eventQueue->Pop(event)) {
        // An answer to a request sent before the last reset belongs to a library state that is gone.
        if (event.generation != _generation) continue;
        if (!WriteCacheBlob(event)) continue;
        // Events are built with one of the two delegates set, so each event makes one call. The
        // conflict delegate does not receive the request's callback.
        if (event.internalOperation)
            event.internalOperation(event.callback, event.resultCode, event.responseData);
        if (event.internalConflictOperation)
            event.internalConflictOperation(event.resultCode, event.responseData);
    }
}

// --- Requests -----------------------------------------------------------------------------------------

std::optional<Bytes> PlenvoSystem::ConflictBlob(const Conflict& conflict) {
    if (conflict.Remote() && conflict.Remote()->Blob()) return conflict.Remote()->Blob();
    if (conflict.Local() && conflict.Local()->Blob()) return conflict.Local()->Blob();
    return std::nullopt;
}

void PlenvoSystem::AddConflictToEventQueue(EventQueue& queue, std::uint64_t generation,
                                           const std::string& slotId, const Conflict& conflict,
                                           const ResponseDelegate& callback, InternalConflictDelegate handler,
                                           const std::optional<PlenvoError>& error) {
    std::optional<Bytes> blob = ConflictBlob(conflict);
    // Neither copy has bytes, so there is nothing to write to the cache and no conflict is
    // announced. The request's own event is not affected.
    if (!blob) return;
    EventToDispatchMainThread event;
    event.internalConflictOperation = std::move(handler);
    event.callback = callback;
    // Set even when the answer also carried an error; the error's code is then kept in the
    // platform code, and its message is not passed on here.
    event.resultCode = ResultCode::SuccessWithConflict;
    event.responseData = CloudResponseData(slotId);
    event.responseData.platformResultCode = PlenvoErrorCodeToInt(error);
    event.generation = generation;
    event.cacheBlob = CacheBlob::Conflict;
    event.cacheName = slotId;
    event.blob = std::move(*blob);
    queue.Push(std::move(event));
}

// Lets a request that cannot be sent fail the same way as one the store refused: the callback runs
// from Execute, not inside the call that made the request, and a reset before then drops it.
void PlenvoSystem::QueueFailure(EventQueue& queue, std::uint64_t generation,
                                InternalOperationDelegate completion, ResponseDelegate callback,
                                CloudResponseData response) {
    EventToDispatchMainThread event;
    event.internalOperation = std::move(completion);
    event.callback = std::move(callback);
    event.resultCode = ResultCode::Failure;
    event.responseData = std::move(response);
    event.generation = generation;
    queue.Push(std::move(event));
}

void PlenvoSystem::PerformCommit(const Core::CloudFileData& data, ResponseDelegate callback) {
    InternalCommit(data, std::move(callback));
}

// The file is read here, before the call returns, so later changes to it do not alter what is
// uploaded.
void PlenvoSystem::InternalCommit(const Core::CloudFileData& data, ResponseDelegate callback) {
    std::vector<std::uint8_t> bytes;
    IBlobStoreApi* store = Store();
    if (!Core::CloudFileUtils::FileReadBytes(data.Filepath, bytes) || store == nullptr) {
        // When the store is missing and the file is unreadable too, the missing store is the
        // reason reported, as it is tested first.
        QueueFailure(*_eventQueue, _generation, Completion(&PlenvoSystem::OnInternalCommited),
                     std::move(callback),
                     store == nullptr
                         ? CreateResponseData(data.Id, kNoStoreCode, kNoStoreMessage)
                         : CreateResponseData(data.Id, kMissingLocalFileCode,
                                              "Cannot find SlotId=" + data.Id + " in path=" + data.Filepath));
        return;
    }
    // The continuation may outlive this call and even this object, so it holds the queue by shared
    // pointer and the rest by copy. The two delegates capture this object, so the worker may only
    // copy them into events and must not call them.
    store->WritePlayerBlob(data.Id, BlobContainer(std::move(bytes)))
        .ContinueOnWorker(
            engine::WorkerPool::Shared(),
            [queue = _eventQueue, generation = _generation, data, callback = std::move(callback),
             completion = Completion(&PlenvoSystem::OnInternalCommited),
             conflicted =
                 InternalConflictDelegate([this](ResultCode code, const CloudResponseData& response) {
                     OnInternalConflicted(code, response);
                 })](const PlenvoResult<WritePlayerBlobResult>& answer) {
                EventToDispatchMainThread event;
                event.internalOperation = completion;
                event.callback = callback;
                event.resultCode = PlenvoErrorToResultCode(answer.Error());
                event.responseData = CreateResponseData(data.Id, PlenvoErrorCodeToInt(answer.Error()),
                                                        PlenvoErrorMessage(answer.Error()));
                // Only a successful commit gives the entry its path and change tag; after an error
                // it holds just the id.
                if (!answer.Error())
                    event.responseData.Filedata().front() =
                        Core::CloudFileData(data.Id, data.Filepath, PLENVO_CHANGE_TAG);
                event.generation = generation;
                // The commit's own event goes in before the conflict's, so Execute completes the
                // request first and then announces the conflict. An answer with a conflict and no
                // error therefore yields Success, then SuccessWithConflict. Events of other
                // requests may come between the two.
                queue->Push(std::move(event));
                if (answer.Data().Conflict())
                    AddConflictToEventQueue(*queue, generation, data.Id, *answer.Data().Conflict(), callback,
                                            conflicted, answer.Error());
            });
}

// Besides the cache write, this differs from the other requests in sorting errors: three known
// codes get a result code of their own, so the library can tell a blob that does not exist from a
// failed read.
void PlenvoSystem::PerformFetch(const Core::CloudFileData& data, ResponseDelegate callback) {
    IBlobStoreApi* store = Store();
    if (store == nullptr) {
        QueueFailure(*_eventQueue, _generation, Completion(&PlenvoSystem::OnInternalFetched),
                     std::move(callback), CreateResponseData(data.Id, kNoStoreCode, kNoStoreMessage));
        return;
    }
    store->ReadPlayerBlob(data.Id).ContinueOnWorker(
        engine::WorkerPool::Shared(),
        [queue = _eventQueue, generation = _generation, id = data.Id, callback = std::move(callback),
         completion = Completion(&PlenvoSystem::OnInternalFetched),
         conflicted = InternalConflictDelegate([this](ResultCode code, const CloudResponseData& response) {
             OnInternalConflicted(code, response);
         })](const PlenvoResult<ReadPlayerBlobResult>& answer) {
            const int code = PlenvoErrorCodeToInt(answer.Error());
            EventToDispatchMainThread event;
            event.internalOperation = completion;
            event.callback = callback;
            event.responseData = CreateResponseData(id, code, PlenvoErrorMessage(answer.Error()));
            event.generation = generation;
            // The named cases keep the service's message set above; the default case replaces it
            // with a fuller description of the answer.
            switch (code) {
                case 0: {
                    const auto& container = answer.Data().BlobContainer();
                    if (container && container->Blob()) {
                        // Written to the cache by Execute; a failed write makes it Failure there.
                        event.resultCode = ResultCode::Success;
                        event.cacheBlob = CacheBlob::Fetched;
                        event.cacheName = id;
                        event.blob = *container->Blob();
                    } else {
                        // The service reported no error but sent no bytes. The fetch fails with
                        // platform code 0 and an empty message, so a 0 there does not prove
                        // success.
                        event.resultCode = ResultCode::Failure;
                    }
                    break;
                }
                case Plenvo::Games::kErrorBlobNameInvalid:
                    event.resultCode = ResultCode::FailureSlotIdNameInvalid;
                    break;
                case Plenvo::Games::kErrorBlobTooLarge:
                    event.resultCode = ResultCode::FailureSlotSizeExceeded;
                    break;
                case Plenvo::Games::kErrorBlobNotFound:
                    event.resultCode = ResultCode::FailureItemNotInCloud;
                    break;
                default:
                    event.resultCode = ResultCode::Failure;
                    event.responseData.errorMessage = DescribeReadAnswer(id, answer);
                    break;
            }
            // The event is moved from here on; what follows must use the captured id, generation
            // and callback, not the event's fields.
            queue->Push(std::move(event));
            if (answer.Data().Conflict())
                AddConflictToEventQueue(*queue, generation, id, *answer.Data().Conflict(), callback,
                                        conflicted, answer.Error());
        });
}

void PlenvoSystem::PerformFetchAllIds(const Core::CloudFileData& /*data*/, ResponseDelegate callback) {
    IBlobStoreApi* store = Store();
    if (store == nullptr) {
        QueueFailure(*_eventQueue, _generation, Completion(&PlenvoSystem::OnInternalFetchedAllIds),
                     std::move(callback), CreateResponseData({}, kNoStoreCode, kNoStoreMessage));
        return;
    }
    store->GetPlayerBlobs().ContinueOnWorker(
        engine::WorkerPool::Shared(),
        [queue = _eventQueue, generation = _generation, callback = std::move(callback),
         completion = Completion(&PlenvoSystem::OnInternalFetchedAllIds)](
            const PlenvoResult<std::vector<std::string>>& answer) {
            EventToDispatchMainThread event;
            event.internalOperation = completion;
            event.callback = callback;
            event.resultCode = PlenvoErrorToResultCode(answer.Error());
            event.responseData = CreateResponseData({}, PlenvoErrorCodeToInt(answer.Error()),
                                                    PlenvoErrorMessage(answer.Error()));
            // The store lists names only, so the entries get an empty second argument and the
            // fixed change tag. After an error no entries are added.
            if (!answer.Error())
                for (const std::string& name : answer.Data())
                    event.responseData.AddFileMetaData(name, {}, PLENVO_CHANGE_TAG);
            event.generation = generation;
            queue->Push(std::move(event));
        });
}

void PlenvoSystem::PerformDelete(const Core::CloudFileData& data, ResponseDelegate callback) {
    IBlobStoreApi* store = Store();
    if (store == nullptr) {
        QueueFailure(*_eventQueue, _generation, Completion(&PlenvoSystem::OnInternalDeleted),
                     std::move(callback), CreateResponseData(data.Id, kNoStoreCode, kNoStoreMessage));
        return;
    }
    store->DeletePlayerBlob(data.Id).ContinueOnWorker(
        engine::WorkerPool::Shared(),
        [queue = _eventQueue, generation = _generation, data, callback = std::move(callback),
         completion = Completion(&PlenvoSystem::OnInternalDeleted)](
            const PlenvoResult<DeletePlayerBlobResult>& answer) {
            // Tested before the error, and the branch returns without queuing an event, so the
            // delete is completed once, with the resolve's result code. The generation captured
            // when the delete was sent is passed on, so a reset between the two answers still
            // invalidates the delete.
            if (answer.Data().Conflict()) {
                // The device's copy wins; the resolve's answer completes the delete.
                SendResolve(queue, generation, data.Id, callback, completion);
                return;
            }
            EventToDispatchMainThread event;
            event.internalOperation = completion;
            event.callback = callback;
            event.resultCode = PlenvoErrorToResultCode(answer.Error());
            event.responseData = CreateResponseData(data.Id, PlenvoErrorCodeToInt(answer.Error()),
                                                    PlenvoErrorMessage(answer.Error()));
            event.generation = generation;
            queue->Push(std::move(event));
        });
}

void PlenvoSystem::PerformResolve(const Core::CloudFileData& data, ResponseDelegate callback) {
    InternalResolve(data, std::move(callback), nullptr);
}

void PlenvoSystem::InternalResolve(const Core::CloudFileData& data, ResponseDelegate callback,
                                   InternalOperationDelegate completion) {
    // A null completion, as PerformResolve passes, selects the library's resolve handler; another
    // one lets a resolve finish a different operation.
    SendResolve(_eventQueue, _generation, data.Id, std::move(callback),
                completion ? std::move(completion) : Completion(&PlenvoSystem::OnInternalResolved));
}

// Static, with queue and generation handed in, because the delete's continuation calls it on a
// worker: reading the member generation there would race with Reset on the main thread.
void PlenvoSystem::SendResolve(const std::shared_ptr<EventQueue>& queue, std::uint64_t generation,
                               const std::string& id, ResponseDelegate callback,
                               InternalOperationDelegate completion) {
    IBlobStoreApi* store = Store();
    if (store == nullptr) {
        QueueFailure(*queue, generation, std::move(completion), std::move(callback),
                     CreateResponseData(id, kNoStoreCode, kNoStoreMessage));
        return;
    }
    // The choice is fixed to the local copy; callers pass only the id, so the path and tag of the
    // library's file data play no part.
    store->ResolveConflict(id, ConflictResolution::KeepLocal)
        .ContinueOnWorker(engine::WorkerPool::Shared(),
                          [queue, generation, id, callback = std::move(callback),
                           completion = std::move(completion)](const PlenvoResult<void>& answer) {
                              EventToDispatchMainThread event;
                              event.internalOperation = completion;
                              event.callback = callback;
                              event.resultCode = PlenvoErrorToResultCode(answer.Error());
                              event.responseData =
                                  CreateResponseData(id, PlenvoErrorCodeToInt(answer.Error()),
                                                     PlenvoErrorMessage(answer.Error()));
                              event.generation = generation;
                              // One event for the answer, success or failure, and no conflict
                              // event: the resolve's answer type carries no data that could hold
                              // another conflict.
                              queue->Push(std::move(event));
                          });
}

}  // namespace TavikCommon::Cloud::PlenvoGames
