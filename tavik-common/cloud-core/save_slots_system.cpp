/*
 * Turns slot and index requests into operations on save ids and forwards them to the sync and file
 * systems. Initialise fetches the collaborators, then PopulateSaveSlotsArray builds the slots, and
 * loading or syncing fills in their metadata and picks the active slot. SaveSlotsData owns the
 * record by first id; _saveSlots and _allSlotsId are copies derived from it, and must be rebuilt
 * together whenever the set of slots changes. Callers hold raw slot pointers, so these are checked
 * against _saveSlots before they are used.
 */
#include "tavik-common/cloud-core/save_slots_system.h"

#include <algorithm>

#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_download_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::SaveSlots {
namespace {

constexpr const char* kCategory = "SaveSlots";

// SlotId(2, 1) gives "SaveSlot2_1". The callers here count both numbers from 1, while the index
// arguments of the public methods count from 0. The sync system loads and saves by these ids, so a
// changed format would no longer match existing saves.
std::string SlotId(int slot, int index) {
    return "SaveSlot" + std::to_string(slot) + "_" + std::to_string(index);
}

// Reports one id, or an empty list when id is empty; without a callback it does nothing.
void Tell(const SyncResponse& callback, Core::ResultCode code, const std::string& id) {
    if (callback) callback(code, id.empty() ? std::vector<std::string>{} : std::vector<std::string>{id});
}

}  // namespace

// Any of these lookups may leave a null pointer, which is why the methods below test them before
// use. No slots are built here.
void SaveSlotsSystem::Initialise() {
    _config = _service->GetCloudConfig();
    _saveSlotsData = _service->GetComponentData<SaveSlotsData>();
    _syncCloudSystem = _service->GetSystem<Sync::SyncCloudSystem>();
    _preferences = _service->GetComponentData<Core::CloudPreferences>();
    _fileStorageSystem = _service->GetSystem<Sync::SyncFileOperationSystem>();
    if (_config != nullptr && (_config->numberOfIdsPerSlot < 1 || _config->defaultSaveSlotsSize < 1))
        D::Error(kCategory, "The cloud configuration gives", _config->numberOfIdsPerSlot, "ids per slot and",
                 _config->defaultSaveSlotsSize, "slots by default; fewer than 1 is read as 1.");
}

// Without a configuration a slot has one id; a configured 0 or negative number also gives 1, so
// the first id exists in every case.
int SaveSlotsSystem::IdsPerSlot() const {
    return std::max(_config != nullptr ? _config->numberOfIdsPerSlot : 1, 1);
}

// Brings the record to the wanted number of slots, then rebuilds the derived arrays from it. Going
// from 5 slots to 3 removes SaveSlot4_1 and SaveSlot5_1 from the record; going back to 5 creates
// new, empty objects for them.
void SaveSlotsSystem::PopulateSaveSlotsArray() {
    if (_saveSlotsData == nullptr) return;
    const int fallback = _config != nullptr ? _config->defaultSaveSlotsSize : 1;
    // A count stored in the preferences wins over the configured default, and the result is never
    // below 1.
    const int count = std::max(
        _preferences != nullptr ? _preferences->GetInt(NUMBER_OF_SAVE_SLOTS, fallback) : fallback, 1);

    // _saveSlots still holds the previous array here, so the entries from position count onward
    // are the surplus ones. This must run before the array is replaced below.
    for (std::size_t i = static_cast<std::size_t>(count); i < _saveSlots.size(); ++i)
        _saveSlotsData->Remove(_saveSlots[i]->FirstId()->Id());
    for (int n = 1; n <= count; ++n) {
        const std::string first = SlotId(n, 1);
        // An existing slot keeps its object, and with it its metadata, its number of ids and the
        // pointers callers hold to it.
        if (_saveSlotsData->Contains(first)) continue;
        auto slot = std::make_shared<SaveSlot>(first);
        for (int m = 2; m <= IdsPerSlot(); ++m) slot->AddSaveSlotId(SlotId(n, m));
        _saveSlotsData->Add(first, std::move(slot));
    }

    // Replacing the array drops this system's last hold on removed slots, so raw pointers to them
    // may dangle from here on. The flat id list is what SyncSlots downloads, so it has to follow
    // the same set.
    _saveSlots = _saveSlotsData->ToArray();
    _allSlotsId.clear();
    for (const auto& slot : _saveSlots)
        for (const std::string& id : slot->ToStringIds()) _allSlotsId.push_back(id);
    // A slot that left the array is no longer anyone's to be active.
    if (IndexOf(_activeSaveSlot) < 0) _activeSaveSlot = nullptr;
}

std::vector<ISaveSlot*> SaveSlotsSystem::SaveSlots() const {
    std::vector<ISaveSlot*> slots;
    slots.reserve(_saveSlots.size());
    for (const auto& slot : _saveSlots) slots.push_back(slot.get());
    return slots;
}

// Null is accepted and means no active slot, which also deletes the stored key. Otherwise the
// slot's first id is stored, the same key DetermineLastSaveSlot later looks up in the record.
void SaveSlotsSystem::SetActiveSaveSlot(ISaveSlot* saveSlot) {
    if (saveSlot != nullptr && IndexOf(saveSlot) < 0) {
        D::Error(kCategory, "SetActiveSaveSlot was given a slot that is not one of the", Count(), "slots.");
        return;
    }
    _activeSaveSlot = saveSlot;
    if (_preferences == nullptr) return;
    if (saveSlot != nullptr)
        _preferences->SetString(ACTIVE_SLOT, saveSlot->FirstId()->Id());
    else
        _preferences->DeleteKey(ACTIVE_SLOT);
    // Reached for both the set and the delete, so that either change is saved.
    _service->SavePreferences();
}

// Matches any id of a slot, not just the first: "SaveSlot2_3" finds the second slot if it has
// three ids. Gives null when no slot has the id.
ISaveSlot* SaveSlotsSystem::GetSaveSlotFromId(const std::string& id) const {
    for (const auto& slot : _saveSlots) {
        const std::vector<std::string> ids = slot->ToStringIds();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return slot.get();
    }
    return nullptr;
}

// Compares addresses and never reads through the argument, so it can be asked about a slot that
// has already been destroyed. The other methods rely on this by calling it before they touch a
// slot.
int SaveSlotsSystem::IndexOf(const ISaveSlot* saveSlot) const {
    for (std::size_t i = 0; i < _saveSlots.size(); ++i)
        if (_saveSlots[i].get() == saveSlot) return static_cast<int>(i);
    return -1;
}

// An unchanged size returns early without writing the preference. The count must be stored before
// the rebuild, because PopulateSaveSlotsArray reads it from there: with 3 slots, a size of 0
// stores 1 and leaves only the first slot.
void SaveSlotsSystem::SetSlotsCapacity(int size) {
    if (size == Count()) return;
    if (_preferences != nullptr) _preferences->SetInt(NUMBER_OF_SAVE_SLOTS, std::max(size, 1));
    PopulateSaveSlotsArray();
}

void SaveSlotsSystem::LoadSlotsFromLocalStorage() {
    if (_syncCloudSystem == nullptr) return;
    const Sync::LocalStorageData* local = _service->GetComponentData<Sync::LocalStorageData>();
    for (const auto& slot : _saveSlots) {
        for (ISaveSlotId* id : slot->Ids()) {
            Metadata metadata;
            // An id keeps its old metadata when the load fails and there is no local storage
            // record to ask, since absence of the file cannot then be established.
            if (_syncCloudSystem->Load(id->Id(), metadata) && metadata != nullptr)
                id->SetMetadata(std::move(metadata));
            else if (local != nullptr && !local->ContainsId(id->Id()))
                // No local file at all (another account's folder, or deleted behind the library): the slot
                // must not show a save it cannot load. A file that is there but does not read keeps the
                // metadata it had.
                id->SetMetadata(nullptr);
        }
    }
    // Runs after the loop because the choice of the newest slot reads the metadata just loaded.
    DetermineLastSaveSlot();
}

// A stored active id that still names a slot wins, even if that slot is empty. Otherwise the slot
// whose first id has the latest time is chosen, or none if all are empty. The choice is not
// written to the preferences.
void SaveSlotsSystem::DetermineLastSaveSlot() {
    if (_preferences != nullptr && _saveSlotsData != nullptr) {
        const std::string active = _preferences->GetString(ACTIVE_SLOT, "");
        if (!active.empty()) {
            if (std::shared_ptr<SaveSlot> slot = _saveSlotsData->GetSaveSlot(active)) {
                _activeSaveSlot = slot.get();
                return;
            }
        }
    }
    ISaveSlot* newest = nullptr;
    std::int64_t newestTicks = 0;
    for (const auto& slot : _saveSlots) {
        if (slot->IsEmpty()) continue;
        const std::int64_t ticks = slot->FirstMetadata()->GetDateTime();
        // The null test lets the first non-empty slot in whatever its time. The strict comparison
        // keeps the earlier slot on a tie: times of 500, 900 and 900 choose the second slot.
        if (newest == nullptr || ticks > newestTicks) {
            newest = slot.get();
            newestTicks = ticks;
        }
    }
    _activeSaveSlot = newest;
}

void SaveSlotsSystem::SyncSlots(SyncResponse callback) {
    Core::BaseCloudConfig* platform = _service->GetComponentData<Core::BaseCloudConfig>();
    Core::IMountableDrive* drive = platform != nullptr ? platform->MountDrive : nullptr;
    if (_syncCloudSystem == nullptr) {
        LoadSlotsFromLocalStorage();
        if (callback) callback(Core::ResultCode::Success, {});
        return;
    }
    // The drive stays mounted until the answer has come and the local files have been read, so the
    // unmount belongs in the callback and not after this call.
    if (drive != nullptr) drive->Mount();
    _syncCloudSystem->InternalDownloadAll(
        _allSlotsId, [this, drive, callback = std::move(callback)](Core::ResultCode result,
                                                                   const std::vector<std::string>& ids) {
            // The slots are reloaded whatever the result, and before the caller is told, so the
            // caller's callback sees current metadata and active slot. The lambda holds this, so
            // the system must still exist when the answer arrives.
            LoadSlotsFromLocalStorage();
            if (drive != nullptr) drive->Unmount();
            if (callback) callback(result, ids);
        });
}

// The common gate for slot and index operations: index 0 is the slot's first id, and operation
// only names the caller in the error line.
ISaveSlotId* SaveSlotsSystem::IdAt(ISaveSlot* saveSlot, int index, const char* operation) const {
    // Checked by position before the slot is touched: a slot removed by a capacity change is gone.
    if (IndexOf(saveSlot) < 0) {
        D::Error(kCategory, operation, "was given a slot that is not one of the", Count(), "slots.");
        return nullptr;
    }
    if (index < 0 || index >= saveSlot->Count()) {
        D::Error(kCategory, operation, "was given index", index, "of a slot with", saveSlot->Count(), "ids.");
        return nullptr;
    }
    // Ids() returns a temporary vector, but the pointer taken from it refers to an id owned by the
    // slot and stays valid as long as the slot does.
    return saveSlot->Ids()[static_cast<std::size_t>(index)];
}

// Makes the same checks as IdAt but without error lines, so it can be used to probe a slot.
// Emptiness is judged by the first id: if only index 1 has metadata, the result is none even for
// index 1.
std::optional<ISaveSlotSystem::Bytes> SaveSlotsSystem::GetData(ISaveSlot* saveSlot, int index) {
    if (IndexOf(saveSlot) < 0 || saveSlot->IsEmpty() || index < 0 || index >= saveSlot->Count()) return {};
    if (_syncCloudSystem == nullptr) return {};
    Metadata metadata;
    Bytes data;
    if (!_syncCloudSystem->Load(saveSlot->Ids()[static_cast<std::size_t>(index)]->Id(), metadata, data))
        return {};
    return data;
}

bool SaveSlotsSystem::Save(ISaveSlot* saveSlot, Metadata metadata, std::span<const std::uint8_t> data,
                           int index, SyncResponse callback, bool saveLocallyOnly) {
    ISaveSlotId* id = IdAt(saveSlot, index, "Save");
    if (id == nullptr || _syncCloudSystem == nullptr) {
        Tell(callback, Core::ResultCode::Failure, id != nullptr ? id->Id() : std::string());
        return false;
    }
    // A record is needed from here on, because the call below dereferences it.
    if (metadata == nullptr)
        metadata = Sync::CloudMetadata::Create(_config != nullptr ? _config->metaDataVersion : std::string());
    // The slot shows the save at once; the writer stamps this same record.
    id->SetMetadata(metadata);
    // The span only borrows the caller's memory, so the bytes are copied into a buffer that is
    // handed over to the sync system.
    return _syncCloudSystem->Save(id->Id(), *metadata, Bytes(data.begin(), data.end()), std::move(callback),
                                  saveLocallyOnly);
}

// Saves with the record the id already has. For an id without metadata that is null, and the other
// overload then creates a new one. The id is looked up here first because its metadata is read
// before forwarding.
bool SaveSlotsSystem::Save(ISaveSlot* saveSlot, std::span<const std::uint8_t> data, int index,
                           SyncResponse callback, bool saveLocallyOnly) {
    ISaveSlotId* id = IdAt(saveSlot, index, "Save");
    if (id == nullptr) {
        Tell(callback, Core::ResultCode::Failure, {});
        return false;
    }
    return Save(saveSlot, id->GetMetadata(), data, index, std::move(callback), saveLocallyOnly);
}

// Index 0 exists in every slot, so IdAt serves here only to check the slot itself. One delete is
// issued per id, each given its own copy of the callback: a slot with three ids issues three.
void SaveSlotsSystem::Delete(ISaveSlot* saveSlot, SyncResponse callback) {
    if (IdAt(saveSlot, 0, "Delete") == nullptr || _syncCloudSystem == nullptr)
        return Tell(callback, Core::ResultCode::Failure, {});
    // The cast holds because IdAt has found this pointer in _saveSlots, whose elements are
    // SaveSlot objects.
    auto* slot = static_cast<SaveSlot*>(saveSlot);
    if (!slot->IsEmpty()) slot->Reset();
    for (const std::string& id : slot->ToStringIds()) _syncCloudSystem->Delete(id, callback);
}

void SaveSlotsSystem::DeleteWithIndex(ISaveSlot* saveSlot, int index, SyncResponse callback) {
    ISaveSlotId* id = IdAt(saveSlot, index, "DeleteWithIndex");
    if (id == nullptr || _syncCloudSystem == nullptr) return;
    // Cleared before the delete is sent, so the id shows no save while the operation is under way;
    // for index 0 the whole slot then counts as empty.
    id->SetMetadata(nullptr);
    _syncCloudSystem->Delete(id->Id(), std::move(callback));
}

// Downloads a single id, where SyncSlots covers all of them. This method does not refresh the
// slot's metadata itself; LoadSlotsFromLocalStorage does that.
void SaveSlotsSystem::FetchFromCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) {
    ISaveSlotId* id = IdAt(saveSlot, index, "FetchFromCloud");
    Sync::SyncDownloadSystem* download =
        _syncCloudSystem != nullptr ? _syncCloudSystem->DownloadSystem() : nullptr;
    if (id == nullptr || download == nullptr) {
        Tell(callback, Core::ResultCode::Failure, id != nullptr ? id->Id() : std::string());
        return;
    }
    download->DownloadId(id->Id(), std::move(callback));
}

bool SaveSlotsSystem::GetSlotDataFromCache(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata,
                                           Bytes& cloudData) {
    ISaveSlotId* id = IdAt(saveSlot, index, "GetSlotDataFromCache");
    return id != nullptr && _fileStorageSystem != nullptr &&
           _fileStorageSystem->GetConflictFromCacheRaw(id->Id(), cloudMetadata, cloudData);
}

// Looks at every id, whereas SlotHasConflicts looks at the first alone: with a conflict only at
// index 1, this gives true and that gives false. An unknown slot gives false without an error
// line.
bool SaveSlotsSystem::IsAnyIdInSlotHasConflicts(ISaveSlot* saveSlot) {
    if (IndexOf(saveSlot) < 0) return false;
    for (ISaveSlotId* id : saveSlot->Ids())
        if (IdHasConflicts(id->Id())) return true;
    return false;
}

bool SaveSlotsSystem::IdHasConflicts(const std::string& id) {
    return _fileStorageSystem != nullptr && _fileStorageSystem->HasConflict(id);
}

bool SaveSlotsSystem::SlotHasConflicts(ISaveSlot* saveSlot) {
    return IndexOf(saveSlot) >= 0 && IdHasConflicts(saveSlot->FirstId()->Id());
}

// The slot overloads turn slot and index into an id and call the id overloads, which do the
// lookup. The four-output form asks for both sides of the conflict, the two-output form for the
// cloud side from the cache.
bool SaveSlotsSystem::GetConflict(ISaveSlot* saveSlot, int index, Metadata& localMetadata, Bytes& localData,
                                  Metadata& cloudMetadata, Bytes& cloudData) {
    ISaveSlotId* id = IdAt(saveSlot, index, "GetConflict");
    return id != nullptr && GetConflict(id->Id(), localMetadata, localData, cloudMetadata, cloudData);
}

bool SaveSlotsSystem::GetConflict(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata, Bytes& cloudData) {
    ISaveSlotId* id = IdAt(saveSlot, index, "GetConflict");
    return id != nullptr && GetConflict(id->Id(), cloudMetadata, cloudData);
}

bool SaveSlotsSystem::GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                                  Metadata& cloudMetadata, Bytes& cloudData) {
    return _fileStorageSystem != nullptr &&
           _fileStorageSystem->GetConflict(id, localMetadata, localData, cloudMetadata, cloudData);
}

bool SaveSlotsSystem::GetConflict(const std::string& id, Metadata& cloudMetadata, Bytes& cloudData) {
    return _fileStorageSystem != nullptr &&
           _fileStorageSystem->GetConflictFromCache(id, cloudMetadata, cloudData);
}

// As in the two other slot forms of resolving, a bad slot or index is reported as Failure with an
// empty id list, since there is no id to name.
void SaveSlotsSystem::ResolveWithMerge(ISaveSlot* saveSlot, int index, Metadata metadata,
                                       const Bytes& localData, SyncResponse callback) {
    ISaveSlotId* id = IdAt(saveSlot, index, "ResolveWithMerge");
    if (id == nullptr) return Tell(callback, Core::ResultCode::Failure, {});
    ResolveWithMerge(id->Id(), std::move(metadata), localData, std::move(callback));
}

// The id forms do not check that the id belongs to a slot. Missing metadata is replaced by a new
// record, as in Save, because it is dereferenced for the sync system.
void SaveSlotsSystem::ResolveWithMerge(const std::string& id, Metadata metadata, const Bytes& data,
                                       SyncResponse callback) {
    if (_syncCloudSystem == nullptr) return Tell(callback, Core::ResultCode::Failure, id);
    if (metadata == nullptr)
        metadata = Sync::CloudMetadata::Create(_config != nullptr ? _config->metaDataVersion : std::string());
    _syncCloudSystem->ResolveWithMerge(id, *metadata, data, std::move(callback));
}

void SaveSlotsSystem::ResolveWithLocal(ISaveSlot* saveSlot, int index, SyncResponse callback) {
    ISaveSlotId* id = IdAt(saveSlot, index, "ResolveWithLocal");
    if (id == nullptr) return Tell(callback, Core::ResultCode::Failure, {});
    ResolveWithLocal(id->Id(), std::move(callback));
}

void SaveSlotsSystem::ResolveWithLocal(const std::string& id, SyncResponse callback) {
    if (_syncCloudSystem == nullptr) return Tell(callback, Core::ResultCode::Failure, id);
    _syncCloudSystem->ResolveWithLocal(id, std::move(callback));
}

void SaveSlotsSystem::ResolveWithCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) {
    ISaveSlotId* id = IdAt(saveSlot, index, "ResolveWithCloud");
    if (id == nullptr) return Tell(callback, Core::ResultCode::Failure, {});
    ResolveWithCloud(id->Id(), std::move(callback));
}

void SaveSlotsSystem::ResolveWithCloud(const std::string& id, SyncResponse callback) {
    if (_syncCloudSystem == nullptr) return Tell(callback, Core::ResultCode::Failure, id);
    _syncCloudSystem->ResolveWithCloud(id, std::move(callback));
}

// The handler is kept by the sync system, where the sync queues also read it. Without that system
// the getter gives an empty callback, and the setter discards what it is given.
Sync::ConflictCallback SaveSlotsSystem::OnConflict() const {
    return _syncCloudSystem != nullptr ? _syncCloudSystem->OnConflict() : Sync::ConflictCallback();
}

void SaveSlotsSystem::SetOnConflict(Sync::ConflictCallback callback) {
    if (_syncCloudSystem != nullptr) _syncCloudSystem->SetOnConflict(std::move(callback));
}

// Asks for the path generated from the id, not the recorded one that SaveSlotId::Path reads. A bad
// slot or index, or no file system, gives an empty string.
std::string SaveSlotsSystem::GetLocalFilePath(ISaveSlot* saveSlot, int index) const {
    ISaveSlotId* id = IdAt(saveSlot, index, "GetLocalFilePath");
    return id != nullptr && _fileStorageSystem != nullptr
               ? _fileStorageSystem->GenerateLocalStoragePathFromId(id->Id())
               : std::string();
}

}  // namespace TavikCommon::Cloud::SaveSlots
