#pragma once
// ISaveSlotSystem: the cloud library's face to the game: numbered save slots, the active slot, and the
// saves, loads, deletes, fetches and conflict resolutions of each slot's ids by slot and index.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/i_save_slot.h"
#include "tavik-common/cloud-core/i_sync_cloud.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::SaveSlots {

using Core::SyncResponse;

class ISaveSlotSystem {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Metadata = ISaveSlotId::Metadata;

    virtual ~ISaveSlotSystem() = default;

    /// Slots in the array; 0 before it exists.
    virtual int Count() const = 0;
    /// The slots in order; slot 0 is the first.
    virtual std::vector<ISaveSlot*> SaveSlots() const = 0;
    virtual ISaveSlot* ActiveSaveSlot() const = 0;
    /// Stores the slot's first id as "ActiveSlot" (none deletes the key) and saves the preferences at once.
    virtual void SetActiveSaveSlot(ISaveSlot* saveSlot) = 0;
    /// The first slot holding the id; none.
    virtual ISaveSlot* GetSaveSlotFromId(const std::string& id) const = 0;
    /// The slot's position in the array, -1 when absent.
    virtual int IndexOf(const ISaveSlot* saveSlot) const = 0;
    /// Stores max(size, 1) as the slot count and rebuilds the array; the kept slots stay as they are.
    virtual void SetSlotsCapacity(int size) = 0;
    /// Re-reads every id's metadata from the local files, then chooses the active slot.
    virtual void LoadSlotsFromLocalStorage() = 0;
    /// Synchronises the slots' ids with the cloud, reloads the slots, then tells the callback.
    virtual void SyncSlots(SyncResponse callback) = 0;

    /// The payload of the slot's id at `index`; none when the slot is empty, the index is out of range or
    /// the local file does not load.
    virtual std::optional<Bytes> GetData(ISaveSlot* saveSlot, int index) = 0;
    /// Writes the payload as the id's local copy (and, unless saveLocallyOnly, queues its upload); the
    /// metadata (a new one when none) is the id's at once. The callback, when present, is told the result.
    virtual bool Save(ISaveSlot* saveSlot, Metadata metadata, std::span<const std::uint8_t> data, int index,
                      SyncResponse callback, bool saveLocallyOnly) = 0;
    /// Save with the id's current metadata.
    virtual bool Save(ISaveSlot* saveSlot, std::span<const std::uint8_t> data, int index,
                      SyncResponse callback, bool saveLocallyOnly) = 0;
    /// Clears every id's metadata and deletes each id; the callback is told once per id.
    virtual void Delete(ISaveSlot* saveSlot, SyncResponse callback) = 0;
    virtual void DeleteWithIndex(ISaveSlot* saveSlot, int index, SyncResponse callback) = 0;
    /// Queues a download of the id; it waits in the queue while the library is offline or blocked.
    virtual void FetchFromCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) = 0;
    /// The raw cloud copy a back end left in the cache folder for the id.
    virtual bool GetSlotDataFromCache(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata,
                                      Bytes& cloudData) = 0;

    virtual bool IsAnyIdInSlotHasConflicts(ISaveSlot* saveSlot) = 0;
    virtual bool IdHasConflicts(const std::string& id) = 0;
    /// Whether the slot's first id is in conflict.
    virtual bool SlotHasConflicts(ISaveSlot* saveSlot) = 0;
    virtual bool GetConflict(ISaveSlot* saveSlot, int index, Metadata& localMetadata, Bytes& localData,
                             Metadata& cloudMetadata, Bytes& cloudData) = 0;
    /// The cached cloud copy only.
    virtual bool GetConflict(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata, Bytes& cloudData) = 0;
    virtual bool GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                             Metadata& cloudMetadata, Bytes& cloudData) = 0;
    virtual bool GetConflict(const std::string& id, Metadata& cloudMetadata, Bytes& cloudData) = 0;
    /// Resolutions; the slot's metadata in memory follows at the next reload.
    virtual void ResolveWithMerge(ISaveSlot* saveSlot, int index, Metadata metadata, const Bytes& localData,
                                  SyncResponse callback) = 0;
    virtual void ResolveWithMerge(const std::string& id, Metadata metadata, const Bytes& data,
                                  SyncResponse callback) = 0;
    virtual void ResolveWithLocal(ISaveSlot* saveSlot, int index, SyncResponse callback) = 0;
    virtual void ResolveWithLocal(const std::string& id, SyncResponse callback) = 0;
    virtual void ResolveWithCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) = 0;
    virtual void ResolveWithCloud(const std::string& id, SyncResponse callback) = 0;
    /// The sync system's conflict callback.
    virtual Sync::ConflictCallback OnConflict() const = 0;
    virtual void SetOnConflict(Sync::ConflictCallback callback) = 0;

    /// The device file that holds the id's local copy, so that a reader that finds it damaged can keep the
    /// bytes beside it before the next save replaces them.
    virtual std::string GetLocalFilePath(ISaveSlot* saveSlot, int index) const = 0;
};

}  // namespace TavikCommon::Cloud::SaveSlots
