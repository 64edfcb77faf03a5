#pragma once
// CloudStorage_CloudCore: the cloud storage over the cloud-save library. The one cloud file the game
// uses, "PLAYER_PROGRESS.json", is save slot 0 of the library's slot system (index 0); requests for any
// other name are dropped. Reports go through the callback hub.
//
// The library's systems are looked up at each request, since a reset of the library rebuilds them. A
// reset also drops queued requests without answering them, so a request made before the last reset
// counts as over: the fetching flag and every busy flag are cleared when one is seen, and late answers
// to requests from before it are ignored.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/flow/saves/cloud_storage.h"

class CloudStoragePluginCallbacks;
namespace TavikCommon::Cloud::SaveSlots {
class ISaveSlot;
class ISaveSlotSystem;
}  // namespace TavikCommon::Cloud::SaveSlots

class CloudStorage_CloudCore : public CloudStorage {
  public:
    static constexpr const char* kFileName = "PLAYER_PROGRESS.json";
    static constexpr const char* kNoSaveData = "No save data";
    static constexpr const char* kFetchSuccessful = "Fetch save game successful";
    static constexpr const char* kFetchFailed = "Unable to fetch saved games";

    explicit CloudStorage_CloudCore(CloudStoragePluginCallbacks* pluginCallbacks);
    ~CloudStorage_CloudCore() override;

    bool IsEnabled() override { return true; }
    bool IsFetching() override;
    void SetFetching(bool isFetching) override { _isFetching = isFetching; }
    void SaveToCloud(const std::string& savedGameName, const std::string& localSavePath) override;
    void LoadFromCloud(const std::string& savedGameName) override;
    void FetchSavedGames() override;
    void DeleteSavedGame(const std::string& savedGameName) override;
    void ResolveConflicts(const std::string& savedGameName, const std::string& localSavePath) override;

  private:
    /// The library's slot system and its slot 0; none without a library or a slot.
    TavikCommon::Cloud::SaveSlots::ISaveSlotSystem* Slots() const;
    static TavikCommon::Cloud::SaveSlots::ISaveSlot* Slot0(
        TavikCommon::Cloud::SaveSlots::ISaveSlotSystem& slots);
    /// Ends the requests in flight when the library was reset since they were made.
    void NoticeLibraryReset();
    std::uint32_t LibraryResets() const;
    CloudStoragePluginCallbacks* Hub() const { return _pluginCallbacks.Get(); }
    std::string LocalSavePathOf(const std::string& name) const;
    void OnConflict(const std::string& id) { (void)id; }

    engine::Ref<CloudStoragePluginCallbacks> _pluginCallbacks;
    bool _isFetching = false;
    std::uint32_t _resetsSeen = 0;
    /// Cleared at destruction, so the conflict hook left in the slot system does nothing afterwards.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
