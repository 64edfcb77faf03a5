/*
 * Builds a small game world and replaces the cloud library's outer parts with in-memory doubles.
 * World creates the assets and the flow service, and AddCloud then installs a CloudService whose
 * provider is NoCloud and whose slots are a MemorySlots. A save made through that service ends as
 * bytes in a Slot plus a SaveCall record, and loading reads the same bytes back through GetData.
 * AddCloud must come before SwitchAccount, which works on the installed service.
 */
#pragma once
// Shared set-up of the progress, store and play-time tests: a fresh world with the game's types, the
// three main levels L1..L3 and the additional level X1 on a level map held by a game flow service, and
// an in-memory save-slot store for the cloud road.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "game/boot/game_types.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/offline_account_system.h"
#include "testkit/test_world.h"

namespace progress {

/// Keeps each saved payload and records each Save.
class MemorySlots : public TavikCommon::Cloud::SaveSlots::ISaveSlotSystem {
  public:
    using ISaveSlot = TavikCommon::Cloud::SaveSlots::ISaveSlot;
    using ISaveSlotId = TavikCommon::Cloud::SaveSlots::ISaveSlotId;
    using SyncResponse = TavikCommon::Cloud::SaveSlots::SyncResponse;
    using Metadata = ISaveSlotId::Metadata;

    struct Slot : ISaveSlot {
        // No value means an empty slot. A payload of zero bytes still counts as filled, since
        // IsEmpty looks at presence and not at length.
        std::optional<std::vector<std::uint8_t>> payload;
        // FirstMetadata returns a reference, so it needs an object that lives as long as the slot.
        Metadata none;
        bool IsEmpty() const override { return !payload.has_value(); }
        // The progress service reads only emptiness and payloads.
        std::vector<ISaveSlotId*> Ids() const override { return {}; }
        ISaveSlotId* FirstId() const override { return nullptr; }
        const Metadata& FirstMetadata() const override { return none; }
        void SetFirstMetadata(Metadata) override {}
        int Count() const override { return 1; }
    };
    // Save fills this by position from a braced list, so the order of the fields must match the
    // order used there.
    struct SaveCall {
        std::string text;
        int index = 0;
        bool hasCallback = false;
        bool saveLocallyOnly = false;
    };

    // The interface wants mutable slots from a const method, hence the casts. The pointers lead
    // into the member array and are valid only while this object lives.
    std::vector<TavikCommon::Cloud::SaveSlots::ISaveSlot*> SaveSlots() const override {
        return {const_cast<Slot*>(&slots[0]), const_cast<Slot*>(&slots[1])};
    }
    // Only index 0 has data; another index gives no value even when the slot is filled. The cast
    // is valid for pointers that came from SaveSlots of this class.
    std::optional<std::vector<std::uint8_t>> GetData(TavikCommon::Cloud::SaveSlots::ISaveSlot* slot,
                                                     int index) override {
        auto* own = static_cast<Slot*>(slot);
        if (index != 0 || own->IsEmpty()) return std::nullopt;
        return own->payload;
    }
    // Replaces the slot's bytes and notes how the call was made. The index is recorded but does
    // not select a separate payload, and the callback is not run, only its presence kept.
    bool Save(TavikCommon::Cloud::SaveSlots::ISaveSlot* slot, std::span<const std::uint8_t> data, int index,
              TavikCommon::Cloud::SaveSlots::SyncResponse callback, bool saveLocallyOnly) override {
        static_cast<Slot*>(slot)->payload.emplace(data.begin(), data.end());
        saves.push_back(
            {std::string(data.begin(), data.end()), index, static_cast<bool>(callback), saveLocallyOnly});
        // Runs last, so a test's hook finds both the payload and the new record in place. An unset
        // hook is skipped.
        if (onSave) onSave();
        return true;
    }
    // Both numbers in the name count from 1: the first slot with index 0 gives SaveSlot1_1.dat,
    // and the second slot with index 1 gives SaveSlot2_2.dat.
    std::string GetLocalFilePath(TavikCommon::Cloud::SaveSlots::ISaveSlot* slot, int index) const override {
        const int number = slot == &slots[0] ? 1 : 2;
        return engine::Path::Combine(
            PersistentData::GetSaveFolder(),
            "SaveSlot" + std::to_string(number) + "_" + std::to_string(index + 1) + ".dat");
    }

    // The rest of the slot face is not used by the progress service.
    int Count() const override { return 2; }
    ISaveSlot* ActiveSaveSlot() const override { return nullptr; }
    void SetActiveSaveSlot(ISaveSlot*) override {}
    ISaveSlot* GetSaveSlotFromId(const std::string&) const override { return nullptr; }
    // Slots are told apart by address; a pointer from elsewhere gives -1.
    int IndexOf(const ISaveSlot* slot) const override {
        return slot == &slots[0] ? 0 : slot == &slots[1] ? 1 : -1;
    }
    void SetSlotsCapacity(int) override {}
    void LoadSlotsFromLocalStorage() override {}
    void SyncSlots(SyncResponse) override {}
    // Drops the metadata and forwards to the other overload, so a call through either form leaves
    // exactly one record.
    bool Save(ISaveSlot* slot, Metadata, std::span<const std::uint8_t> data, int index, SyncResponse callback,
              bool saveLocallyOnly) override {
        return Save(slot, data, index, std::move(callback), saveLocallyOnly);
    }
    void Delete(ISaveSlot*, SyncResponse) override {}
    void DeleteWithIndex(ISaveSlot*, int, SyncResponse) override {}
    void FetchFromCloud(ISaveSlot*, int, SyncResponse) override {}
    bool GetSlotDataFromCache(ISaveSlot*, int, Metadata&, Bytes&) override { return false; }
    bool IsAnyIdInSlotHasConflicts(ISaveSlot*) override { return false; }
    bool IdHasConflicts(const std::string&) override { return false; }
    bool SlotHasConflicts(ISaveSlot*) override { return false; }
    bool GetConflict(ISaveSlot*, int, Metadata&, Bytes&, Metadata&, Bytes&) override { return false; }
    bool GetConflict(ISaveSlot*, int, Metadata&, Bytes&) override { return false; }
    bool GetConflict(const std::string&, Metadata&, Bytes&, Metadata&, Bytes&) override { return false; }
    bool GetConflict(const std::string&, Metadata&, Bytes&) override { return false; }
    void ResolveWithMerge(ISaveSlot*, int, Metadata, const Bytes&, SyncResponse) override {}
    void ResolveWithMerge(const std::string&, Metadata, const Bytes&, SyncResponse) override {}
    void ResolveWithLocal(ISaveSlot*, int, SyncResponse) override {}
    void ResolveWithLocal(const std::string&, SyncResponse) override {}
    void ResolveWithCloud(ISaveSlot*, int, SyncResponse) override {}
    void ResolveWithCloud(const std::string&, SyncResponse) override {}
    TavikCommon::Cloud::Sync::ConflictCallback OnConflict() const override { return {}; }
    void SetOnConflict(TavikCommon::Cloud::Sync::ConflictCallback) override {}

    // Plants a payload without adding to saves or running onSave, so a test can prepare a load and
    // still count only the saves made by the service.
    void SetSlot0Text(const std::string& text) { slots[0].payload.emplace(text.begin(), text.end()); }

    // Callers hold the addresses of these elements, so the object must stay where it was created.
    // AddCloud keeps it behind a shared_ptr for that reason.
    Slot slots[2];
    // In call order and not cleared by this class, so the size is the number of saves since
    // set-up.
    std::vector<SaveCall> saves;
    std::function<void()> onSave;
};

/// A back end that is never reached: the progress tests save locally only.
class NoCloud : public TavikCommon::Cloud::Core::BaseCloudSystem {
  public:
    using BaseCloudSystem::BaseCloudSystem;
    void Reset() override {}

  protected:
    using File = TavikCommon::Cloud::Core::CloudFileData;
    using Done = TavikCommon::Cloud::Core::ResponseDelegate;
    // The five operations share one answer, so a request that does get here fails at once as if
    // the device had no network.
    void PerformFetch(const File& data, Done done) override { Offline(data, done); }
    void PerformCommit(const File& data, Done done) override { Offline(data, done); }
    void PerformDelete(const File& data, Done done) override { Offline(data, done); }
    void PerformResolve(const File& data, Done done) override { Offline(data, done); }
    void PerformFetchAllIds(const File& data, Done done) override { Offline(data, done); }

  private:
    void Offline(const File& data, const Done& done) {
        // The request is removed before the callback runs, so a callback that starts another
        // request for the same id does not meet the finished one.
        RemoveRequest(data.Id);
        if (done)
            done(TavikCommon::Cloud::Core::ResultCode::FailureNoNetwork,
                 TavikCommon::Cloud::Core::CloudResponseData(data.Id));
    }
};

// The factory through which the cloud library gets its back end and account system. Pairing
// NoCloud with the offline account system keeps both halves away from a real service.
class NoCloudConfig : public TavikCommon::Cloud::Core::BaseCloudConfig {
  public:
    std::shared_ptr<TavikCommon::Cloud::Core::BaseCloudSystem> CreateCloudServiceProvider(
        TavikCommon::Cloud::Core::CloudService& service) override {
        // Works through the constructor that NoCloud inherits from BaseCloudSystem.
        return std::make_shared<NoCloud>(service);
    }
    std::shared_ptr<TavikCommon::Cloud::Account::AccountSystem> CreateAccountSystem(
        TavikCommon::Cloud::Core::CloudService& service) override {
        return std::make_shared<TavikCommon::Cloud::Account::OfflineAccountSystem>(service);
    }
};

struct World {
    // Declared first and so destroyed last: the engine world is still there while the destructor
    // below removes the assets.
    testkit::TestWorld world;
    LevelMap* map = nullptr;
    SceneList* l1 = nullptr;
    SceneList* l2 = nullptr;
    SceneList* l3 = nullptr;
    SceneList* x1 = nullptr;
    GameFlowService* flow = nullptr;

    World() {
        // Comes first because the assets and components created below are of the game's own types.
        RegisterGameTypes();
        map = Asset<LevelMap>("Map");
        l1 = Level("L1", {"s/L1a.json"});
        // The one level with several scenes, which tests of scene indexes and per-scene resume
        // files need.
        l2 = Level("L2", {"s/L2a.json", "s/L2b.json", "s/L2c.json"});
        l3 = Level("L3", {"s/L3a.json"});
        x1 = Level("X1", {"s/X1a.json"});
        map->frontEnd = "s/FrontEnd.json";
        // The order here is the order of play: completing L1 unlocks L2, while L3 has no
        // successor.
        map->sceneLists = {l1, l2, l3};
        map->SetAdditionalSceneLists({x1});
        flow = world.Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;  // the level tests play no title card
        flow->levelMap = map;
    }
    ~World() {
        // The references do not keep assets alive, so each one is destroyed here by hand. Get
        // returns null for an asset that is already gone, and that one is skipped.
        for (const engine::Ref<engine::Object>& asset : _assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
    }

    // Creates a named asset and notes it for destruction. The caller gets a plain pointer and must
    // not delete it; it is valid until the World ends.
    template <class T>
    T* Asset(const char* name) {
        T* asset = engine::Object::Create<T>();
        asset->name = name;
        _assets.emplace_back(asset);
        return asset;
    }
    // The name doubles as the key under which the progress service records the level, and the
    // scenes keep the order given, so their position is the scene index.
    SceneList* Level(const char* name, std::initializer_list<const char*> scenes) {
        auto* level = Asset<SceneList>(name);
        for (const char* scene : scenes) level->scenes.emplace_back(scene);
        return level;
    }

    // Only changes the path of the scene that is already active; no scene is loaded and no file
    // has to exist.
    static void InScene(const std::string& path) { engine::SceneManager::GetActiveScene()->path = path; }

    /// The default account folder, which the cloud library would have made at start-up.
    static std::string SaveFolder() {
        const std::string folder = PersistentData::GetSaveFolder();
        // PersistentData::Save does not make its folder, so without this line a store's save would
        // fail in a world with no cloud.
        engine::File::CreateDirectory(folder);
        return folder;
    }

    /// The account the device signed in first, whose folder is "Default".
    static constexpr const char* kFirstAccount = "First";

    /// An initialised cloud library (no cloud behind it) whose slot store is returned.
    std::shared_ptr<MemorySlots> AddCloud() {
        using TavikCommon::Cloud::Core::CloudConstant;
        auto* config = Asset<TavikCommon::Cloud::Core::CloudConfig>("Cloud Core Config");
        config->platformConfig = Asset<NoCloudConfig>("Offline");
        // The config and the two account keys have to be in place before the service is spawned,
        // because the library reads them as it starts.
        engine::Resources::Add(TavikCommon::Cloud::Core::CloudConfig::kResourceName, config);
        engine::PlayerPrefs::SetString(CloudConstant::DEFAULT_ACCOUNT_KEY, kFirstAccount);
        engine::PlayerPrefs::SetString(CloudConstant::CURRENT_ACCOUNT_KEY, kFirstAccount);
        auto slots = std::make_shared<MemorySlots>();
        auto* cloud = world.Spawn<TavikCommon::Cloud::Core::CloudService>("Cloud");
        // Needs the spawned service, so it comes after it. The service and the test then share one
        // store, and the test sees each save as it is made.
        cloud->SetSaveSlots(slots);
        return slots;
    }

    /// What a sign-in that changes the account does to the library: the current account key, the folder
    /// tree, then the announcement.
    static void SwitchAccount(const std::string& account) {
        using TavikCommon::Cloud::Core::CloudConstant;
        auto* cloud = TavikCommon::Cloud::Core::CloudService::Instance().Get();
        // Read before the key is overwritten, since the announcement has to carry both the old and
        // the new account.
        const std::string previous = engine::PlayerPrefs::GetString(CloudConstant::CURRENT_ACCOUNT_KEY);
        engine::PlayerPrefs::SetString(CloudConstant::CURRENT_ACCOUNT_KEY, account);
        // Follows the key change so that the folders are made for the new account, and precedes
        // the announcement so that listeners can already use them.
        cloud->GetSystem<TavikCommon::Cloud::Core::CloudFileSystem>()->InitialisePath(true);
        cloud->OnAccountChanged()(previous, account);
    }

    // An optional with no value equals no string, so a test can compare the result with the
    // expected text directly and fail cleanly when there is nothing to read.
    static std::optional<std::string> Read(const std::string& path) {
        return engine::File::ReadAllText(path);
    }

  private:
    std::vector<engine::Ref<engine::Object>> _assets;
};

}  // namespace progress
