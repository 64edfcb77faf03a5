#pragma once
// SaveSlotsSystem: builds the slots from the configuration and the preferences, remembers the active slot,
// reads each slot's metadata from the local files after a synchronisation, and passes the game's slot
// operations through to the sync system by slot and index.

#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/save_slot.h"
#include "tavik-common/cloud-core/save_slots_data.h"

namespace TavikCommon::Cloud::Core {
class CloudConfig;
class CloudPreferences;
class CloudService;
}  // namespace TavikCommon::Cloud::Core
namespace TavikCommon::Cloud::Sync {
class SyncCloudSystem;
class SyncFileOperationSystem;
}  // namespace TavikCommon::Cloud::Sync

namespace TavikCommon::Cloud::SaveSlots {

class SaveSlotsSystem : public ISaveSlotSystem, public Core::IInitialiseSystem, public Core::ISystem {
  public:
    static constexpr const char* NUMBER_OF_SAVE_SLOTS = "NUMBER_OF_SAVE_SLOTS";
    static constexpr const char* ACTIVE_SLOT = "ActiveSlot";

    explicit SaveSlotsSystem(Core::CloudService& service) : _service(&service) {}

    /// Takes the records and systems; a configuration with fewer than one id per slot or one slot is
    /// read as one, with an error line.
    void Initialise() override;
    void Reset() override {}

    /// Builds the slot array from the slot count of the preferences; existing slots keep their objects.
    void PopulateSaveSlotsArray();
    void SetDefaultSaveSlotsArraySize() { PopulateSaveSlotsArray(); }

    int Count() const override { return static_cast<int>(_saveSlots.size()); }
    std::vector<ISaveSlot*> SaveSlots() const override;
    ISaveSlot* ActiveSaveSlot() const override { return _activeSaveSlot; }
    void SetActiveSaveSlot(ISaveSlot* saveSlot) override;
    ISaveSlot* GetSaveSlotFromId(const std::string& id) const override;
    int IndexOf(const ISaveSlot* saveSlot) const override;
    void SetSlotsCapacity(int size) override;
    void LoadSlotsFromLocalStorage() override;
    void SyncSlots(SyncResponse callback) override;

    std::optional<Bytes> GetData(ISaveSlot* saveSlot, int index) override;
    bool Save(ISaveSlot* saveSlot, Metadata metadata, std::span<const std::uint8_t> data, int index,
              SyncResponse callback, bool saveLocallyOnly) override;
    bool Save(ISaveSlot* saveSlot, std::span<const std::uint8_t> data, int index, SyncResponse callback,
              bool saveLocallyOnly) override;
    void Delete(ISaveSlot* saveSlot, SyncResponse callback) override;
    void DeleteWithIndex(ISaveSlot* saveSlot, int index, SyncResponse callback) override;
    void FetchFromCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) override;
    bool GetSlotDataFromCache(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata,
                              Bytes& cloudData) override;

    bool IsAnyIdInSlotHasConflicts(ISaveSlot* saveSlot) override;
    bool IdHasConflicts(const std::string& id) override;
    bool SlotHasConflicts(ISaveSlot* saveSlot) override;
    bool GetConflict(ISaveSlot* saveSlot, int index, Metadata& localMetadata, Bytes& localData,
                     Metadata& cloudMetadata, Bytes& cloudData) override;
    bool GetConflict(ISaveSlot* saveSlot, int index, Metadata& cloudMetadata, Bytes& cloudData) override;
    bool GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                     Metadata& cloudMetadata, Bytes& cloudData) override;
    bool GetConflict(const std::string& id, Metadata& cloudMetadata, Bytes& cloudData) override;
    void ResolveWithMerge(ISaveSlot* saveSlot, int index, Metadata metadata, const Bytes& localData,
                          SyncResponse callback) override;
    void ResolveWithMerge(const std::string& id, Metadata metadata, const Bytes& data,
                          SyncResponse callback) override;
    void ResolveWithLocal(ISaveSlot* saveSlot, int index, SyncResponse callback) override;
    void ResolveWithLocal(const std::string& id, SyncResponse callback) override;
    void ResolveWithCloud(ISaveSlot* saveSlot, int index, SyncResponse callback) override;
    void ResolveWithCloud(const std::string& id, SyncResponse callback) override;
    Sync::ConflictCallback OnConflict() const override;
    void SetOnConflict(Sync::ConflictCallback callback) override;

    std::string GetLocalFilePath(ISaveSlot* saveSlot, int index) const override;

  private:
    /// The id at index of the slot, or none (with an error line) for a slot not in the array or an index
    /// past its ids.
    ISaveSlotId* IdAt(ISaveSlot* saveSlot, int index, const char* operation) const;
    void DetermineLastSaveSlot();
    int IdsPerSlot() const;

    Core::CloudService* _service;
    Core::CloudConfig* _config = nullptr;
    SaveSlotsData* _saveSlotsData = nullptr;
    std::vector<std::shared_ptr<SaveSlot>> _saveSlots;
    Sync::SyncCloudSystem* _syncCloudSystem = nullptr;
    Core::CloudPreferences* _preferences = nullptr;
    Sync::SyncFileOperationSystem* _fileStorageSystem = nullptr;
    ISaveSlot* _activeSaveSlot = nullptr;
    std::vector<std::string> _allSlotsId;
};

}  // namespace TavikCommon::Cloud::SaveSlots
