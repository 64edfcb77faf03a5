/*
 * Serves save, load, fetch, delete and conflict requests from slot 0 of the cloud-save library and
 * hands answers to the callback hub as JSON text. Save, load and resolve raise the record's busy
 * flag; the hub's update of the record lowers it, or this code does when no report is made.
 * Requests first compare the library's reset count with the one last seen, so flags left by
 * dropped requests do not block them. Answers may arrive after the storage is gone, so the lambdas
 * check a weak pointer to _alive before touching it. Save and resolve hand over to each other
 * depending on whether the slot has conflicts.
 */
#include "game/flow/saves/cloud_storage_cloud_core.h"

#include <span>
#include <vector>

#include "engine/math/clock.h"
#include "engine/reflect/codecs.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"

namespace {

using TavikCommon::Cloud::Core::CloudService;
using TavikCommon::Cloud::Core::ResultCode;
using TavikCommon::Cloud::Core::ResultCodeUtils;
using TavikCommon::Cloud::SaveSlots::ISaveSlot;
using TavikCommon::Cloud::SaveSlots::ISaveSlotSystem;

DateTime Now() {
    return DateTime{engine::Clock::UtcNowTicks(), DateTimeKind::Utc};
}

}  // namespace

CloudStorage_CloudCore::CloudStorage_CloudCore(CloudStoragePluginCallbacks* pluginCallbacks)
    : _pluginCallbacks(pluginCallbacks), _resetsSeen(LibraryResets()) {
    if (ISaveSlotSystem* slots = Slots()) {
        // The slot system holds one conflict callback: ours runs after the one already there.
        auto previous = slots->OnConflict();
        // _alive is the only lasting owner of the flag, so this weak pointer expires with the
        // storage. The hook itself stays in the slot system and goes on calling the previous
        // callback.
        std::weak_ptr<bool> alive = _alive;
        slots->SetOnConflict([this, previous, alive](const std::string& id) {
            if (previous) previous(id);
            if (alive.lock()) OnConflict(id);
        });
    }
}

CloudStorage_CloudCore::~CloudStorage_CloudCore() {
    *_alive = false;
}

ISaveSlotSystem* CloudStorage_CloudCore::Slots() const {
    const CloudService* cloud = CloudService::Instance().Get();
    return cloud != nullptr ? cloud->GetSaveSlots() : nullptr;
}

ISaveSlot* CloudStorage_CloudCore::Slot0(ISaveSlotSystem& slots) {
    // The front entry counts as slot 0; an empty list gives null, which callers treat like a
    // missing library.
    const std::vector<ISaveSlot*> all = slots.SaveSlots();
    return all.empty() ? nullptr : all.front();
}

std::uint32_t CloudStorage_CloudCore::LibraryResets() const {
    const CloudService* cloud = CloudService::Instance().Get();
    // A missing service reads as 0 resets.
    return cloud != nullptr ? cloud->ResetCount() : 0;
}

void CloudStorage_CloudCore::NoticeLibraryReset() {
    const std::uint32_t resets = LibraryResets();
    // Tests for a difference, not an increase: if 3 resets were seen and the service is then
    // missing, the count reads 0 and the requests in flight are ended too.
    if (resets == _resetsSeen) return;
    _resetsSeen = resets;
    EndRequestsInFlight();
}

bool CloudStorage_CloudCore::IsFetching() {
    // Polling the flag is enough to clear it after a reset, with no new request needed.
    NoticeLibraryReset();
    return _isFetching;
}

std::string CloudStorage_CloudCore::LocalSavePathOf(const std::string& name) const {
    const std::shared_ptr<CloudSavedGame> record = GetSavedGame(name);
    // A missing record and a record without a path both give an empty string.
    return record ? record->localSavePath : std::string();
}

void CloudStorage_CloudCore::SaveToCloud(const std::string& savedGameName, const std::string& localSavePath) {
    if (savedGameName != kFileName) return;
    // Must come before the busy check: a save dropped by a reset never answers, and its flag would
    // turn away every later save.
    NoticeLibraryReset();
    if (IsSavedGameBusy(savedGameName)) return;
    // The flag lives in the dictionary entry, so it holds off repeated requests only once a record
    // of this name has been added.
    SetSavedGameBusy(savedGameName, true);
    ISaveSlotSystem* slots = Slots();
    ISaveSlot* slot = slots != nullptr ? Slot0(*slots) : nullptr;
    if (slot != nullptr && slots->SlotHasConflicts(slot)) {
        // Lowered before the hand-over, because ResolveConflicts returns at once on a busy record.
        SetSavedGameBusy(savedGameName, false);
        ResolveConflicts(savedGameName, localSavePath);
        return;
    }
    // A missing slot also gives an empty optional, so past the check below both slots and slot are
    // non-null.
    const auto data = slot != nullptr ? slots->GetData(slot, 0) : std::nullopt;
    // Held as a Ref and asked again at the time of the answer, since the hub may be destroyed
    // while the upload runs.
    const engine::Ref<CloudStoragePluginCallbacks> hub = _pluginCallbacks;
    if (!data) {
        // Nothing on the device to send: uploading an empty copy would wipe the cloud's.
        const std::string response = CloudStoragePluginCallbacks::BuildPluginResponseJson(
            kFileName, Now(), false, "", kNoSaveData, localSavePath);
        // The hub's report rewrites the record and lowers its busy flag; without a hub that has to
        // be done here.
        if (CloudStoragePluginCallbacks* live = hub.Get())
            live->CloudSave_SavedFailed(response);
        else
            SetSavedGameBusy(savedGameName, false);
        return;
    }
    // NoticeLibraryReset has just refreshed this count, so it marks the library state the request
    // belongs to.
    const std::uint32_t resets = _resetsSeen;
    std::weak_ptr<bool> alive = _alive;
    slots->Save(
        slot, std::span<const std::uint8_t>(*data), 0,
        [this, alive, hub, resets, localSavePath](ResultCode result, const std::vector<std::string>&) {
            // An answer from before a reset is dropped: its flag has been or will be cleared by
            // NoticeLibraryReset, and by now the flag may belong to a newer request. The alive
            // test comes first because the rest uses this.
            if (!alive.lock() || resets != LibraryResets()) return;
            // Content is left empty, so the hub's update also empties the record's downloaded text
            // after a save, whether it succeeded or failed.
            const std::string response = CloudStoragePluginCallbacks::BuildPluginResponseJson(
                kFileName, Now(), false, "", "", localSavePath);
            CloudStoragePluginCallbacks* live = hub.Get();
            if (live == nullptr)
                SetSavedGameBusy(kFileName, false);
            else if (result == ResultCode::Success)
                live->CloudSave_SavedSuccess(response);
            else
                live->CloudSave_SavedFailed(response);
        },
        false);
}

void CloudStorage_CloudCore::LoadFromCloud(const std::string& savedGameName) {
    if (savedGameName != kFileName) return;
    NoticeLibraryReset();
    if (IsSavedGameBusy(savedGameName)) return;
    SetSavedGameBusy(savedGameName, true);
    const std::string localSavePath = LocalSavePathOf(savedGameName);
    CloudStoragePluginCallbacks* hub = Hub();
    ISaveSlotSystem* slots = Slots();
    ISaveSlot* slot = slots != nullptr ? Slot0(*slots) : nullptr;
    ISaveSlotSystem::Metadata cloudMetadata;
    ISaveSlotSystem::Bytes cloudData;
    // Order matters: the null test guards IsEmpty, and the cache is read only for a slot that
    // holds something. All three cases are reported alike as kNoSaveData.
    if (slot == nullptr || slot->IsEmpty() ||
        !slots->GetSlotDataFromCache(slot, 0, cloudMetadata, cloudData)) {
        const std::string response = CloudStoragePluginCallbacks::BuildPluginResponseJson(
            kFileName, Now(), false, "", kNoSaveData, localSavePath);
        if (hub != nullptr)
            hub->CloudSave_LoadFailed(response);
        else
            SetSavedGameBusy(savedGameName, false);
        return;
    }
    const std::string content = engine::DecodeUtf8(cloudData);
    const bool conflict = slots->SlotHasConflicts(slot);
    // The cached copy is removed only when there is no conflict. The content was decoded above, so
    // the removal does not affect the response.
    if (!conflict) {
        const CloudService* cloud = CloudService::Instance().Get();
        auto* files = cloud != nullptr ? cloud->GetSystem<TavikCommon::Cloud::Sync::SyncFileOperationSystem>()
                                       : nullptr;
        if (files != nullptr && slot->FirstId() != nullptr) files->RemoveIdFromCache(slot->FirstId()->Id());
    }
    // The date is the moment of this answer, not a date taken from the cloud metadata.
    const std::string response = CloudStoragePluginCallbacks::BuildPluginResponseJson(
        kFileName, Now(), conflict, content, "", localSavePath);
    if (hub != nullptr)
        hub->CloudSave_LoadSuccess(response);
    else
        SetSavedGameBusy(savedGameName, false);
}

void CloudStorage_CloudCore::FetchSavedGames() {
    NoticeLibraryReset();
    // Only one fetch runs at a time; a second request is dropped without a report.
    if (_isFetching) return;
    _isFetching = true;
    const engine::Ref<CloudStoragePluginCallbacks> hub = _pluginCallbacks;
    // Captures the hub reference by value and not this, so the copy kept by the library's callback
    // does not depend on the storage for its hub.
    const auto report = [hub](bool success) {
        if (CloudStoragePluginCallbacks* live = hub.Get()) {
            if (success)
                live->CloudSave_FetchSavedGamesSuccess(kFetchSuccessful);
            else
                live->CloudSave_FetchSavedGamesFailed(kFetchFailed);
        }
    };
    ISaveSlotSystem* slots = Slots();
    ISaveSlot* slot = slots != nullptr ? Slot0(*slots) : nullptr;
    const CloudService* cloud = CloudService::Instance().Get();
    const auto* sync =
        cloud != nullptr
            ? dynamic_cast<const TavikCommon::Cloud::Sync::SyncCloudSystem*>(cloud->GetSyncCloud())
            : nullptr;
    // A fetch queued while the library is offline or blocked waits unanswered for as long as that lasts,
    // which would stop every later load: it fails at once instead.
    if (slot == nullptr || (sync != nullptr && sync->IsOfflineOrBlocked())) {
        report(false);
        // With a live hub the flag stays up after the report, until SetFetching(false) or a
        // noticed reset lowers it. Without one nobody hears the failure, so it is lowered here.
        if (hub.Get() == nullptr) _isFetching = false;
        return;
    }
    const std::uint32_t resets = _resetsSeen;
    std::weak_ptr<bool> alive = _alive;
    slots->FetchFromCloud(slot, 0,
                          [this, alive, resets, report](ResultCode result, const std::vector<std::string>&) {
                              // A late answer must neither report nor lower the flag, which may
                              // belong to a fetch begun after the reset.
                              if (!alive.lock() || resets != LibraryResets()) return;
                              const bool success = ResultCodeUtils::IsSuccess(result);
                              // A download with no device copy became the device copy; slot 0 shows it only
                              // once reloaded, and the load that follows reads an empty slot as no data.
                              if (ISaveSlotSystem* reloaded = success ? Slots() : nullptr)
                                  reloaded->LoadSlotsFromLocalStorage();
                              report(success);
                              if (!_pluginCallbacks) _isFetching = false;
                          });
}

void CloudStorage_CloudCore::DeleteSavedGame(const std::string& savedGameName) {
    if (savedGameName != kFileName) return;
    NoticeLibraryReset();
    if (IsSavedGameBusy(savedGameName)) return;
    ISaveSlotSystem* slots = Slots();
    // No callback is passed, so a delete raises no busy flag, makes no hub report and leaves the
    // dictionary entry in place.
    if (ISaveSlot* slot = slots != nullptr ? Slot0(*slots) : nullptr) slots->Delete(slot, nullptr);
}

void CloudStorage_CloudCore::ResolveConflicts(const std::string& savedGameName,
                                              const std::string& localSavePath) {
    if (savedGameName != kFileName) return;
    NoticeLibraryReset();
    if (IsSavedGameBusy(savedGameName)) return;
    SetSavedGameBusy(savedGameName, true);
    ISaveSlotSystem* slots = Slots();
    ISaveSlot* slot = slots != nullptr ? Slot0(*slots) : nullptr;
    if (slot == nullptr || !slots->SlotHasConflicts(slot)) {
        // Nothing to resolve, so the request becomes a plain save. The flag is lowered first, or
        // SaveToCloud would return at once. SaveToCloud comes back here only if the slot shows a
        // conflict.
        SetSavedGameBusy(savedGameName, false);
        if (slot != nullptr) SaveToCloud(savedGameName, localSavePath);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    // The device copy wins. The result is not looked at: success or failure, the flag is lowered
    // and the hub is told nothing.
    slots->ResolveWithLocal(slot, 0, [this, alive](ResultCode, const std::vector<std::string>&) {
        if (alive.lock()) SetSavedGameBusy(kFileName, false);
    });
}
