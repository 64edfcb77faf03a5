#pragma once
// CloudService: the cloud-save library's scene service. It owns the library's records (Components) and
// systems (Systems), builds them from the configuration asset, steps the systems once per frame, and is
// the one door through which the game and the library's own pieces reach each other.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/components.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/cloud-core/systems.h"
#include "tavik-common/core/General/service.h"

namespace TavikCommon::Cloud::Account {
class AccountSystem;
class IAccount;
}  // namespace TavikCommon::Cloud::Account
namespace TavikCommon::Cloud::SaveSlots {
class SaveSlotsSystem;
}
namespace TavikCommon::Cloud::Sync {
class ISyncCloud;
}

namespace TavikCommon::Cloud::Core {

class IBaseCloud;

class CloudService : public Service<CloudService> {
  public:
    /// The registered service or none, without a log line (the game's stores run without one too).
    static engine::Ref<CloudService> Instance() { return LiveInstance(); }

    /// The configuration used by the set-up step; the resource "Cloud Core Config" when none is set.
    engine::Ref<CloudConfig> _config;

    /// A second service removes itself; the first registers, persists across scene loads and initialises.
    void Awake() override;
    /// Does nothing: the registration reads as empty once the component is gone.
    void OnDestroy() override {}
    void Update() override;
    void OnApplicationPause(bool paused) override;

    /// Builds the library from the configuration (the resource when none is given); nothing when already
    /// initialised or when no configuration can be found.
    void InitWithCloudConfig(CloudConfig* config);
    bool Initialised() const { return _initialised; }

    /// Initialises first when needed, then signs in through the account system. Without a library (no
    /// configuration) the callback is told Failure once, with the reason.
    void Authenticate(AuthenticationResponseDelegate callback);
    bool IsAuthenticated() const;
    std::string AccountId() const;
    /// The account system's announcement callback; before there is an account system the service keeps it
    /// and hands it over when the account system is made.
    AccountChanged OnAccountChanged() const;
    void SetOnAccountChanged(AccountChanged callback);

    /// Clears every record and system, then initialises them again on the current account's folder.
    void ResetAndReinitialise();
    /// How many resets have run: a holder of a request can tell that the reset dropped it unanswered.
    std::uint32_t ResetCount() const { return _resetCount; }
    /// Deletes the current account's folder with everything in it and rebuilds the folder tree.
    void ClearPersistentData();
    void BlockCloudRequests(bool block);
    void SetLogging(bool showLogs);

    /// Writes the preferences to "Preferences.dat", then flushes the device preference store.
    void SavePreferences();
    /// Reads "Preferences.dat"; a missing file is written from the record at once. A damaged file leaves the
    /// record as it was and is kept beside as "Preferences.dat.corrupt".
    void LoadPreferences();
    std::string GetPreferencesPath() const;

    /// The current account's folder; the default account's folder until the library is initialised.
    std::string GetPersistentDataPath() const;
    CloudConfig* GetCloudConfig() const;
    /// The slot store set with SetSaveSlots (a host or test that brings its own), else the slot system.
    SaveSlots::ISaveSlotSystem* GetSaveSlots() const;
    void SetSaveSlots(std::shared_ptr<SaveSlots::ISaveSlotSystem> saveSlots) {
        _saveSlots = std::move(saveSlots);
    }
    SaveSlots::SaveSlotsSystem* GetSaveSlotsSystem() const { return _saveSlotsSystem; }
    Account::IAccount* GetAccountSystem() const;
    Sync::ISyncCloud* GetSyncCloud() const;
    IBaseCloud* GetBaseCloud() const;

    template <class T>
    void AddSystem(std::shared_ptr<T> system) {
        if (_systems) _systems->Add<T>(std::move(system));
    }
    template <class T>
    T* GetSystem() const {
        return _systems ? _systems->GetSystem<T>() : nullptr;
    }
    template <class T>
    void AddComponentData(std::shared_ptr<T> component) {
        if (_components) _components->Add<T>(std::move(component));
    }
    template <class T>
    T* GetComponentData() const {
        return _components ? _components->GetComponentData<T>() : nullptr;
    }
    template <class T>
    bool HasComponentData() const {
        return _components && _components->HasComponent<T>();
    }
    template <class T>
    void RemoveComponentData() {
        if (_components) _components->Remove<T>();
    }

  private:
    void InitialiseSystems(bool mountDrive);

    std::unique_ptr<Systems> _systems;
    std::unique_ptr<Components> _components;
    bool _initialised = false;
    bool _calledAuthenticated = false;
    std::uint32_t _resetCount = 0;
    SaveSlots::SaveSlotsSystem* _saveSlotsSystem = nullptr;
    Account::AccountSystem* _accountSystem = nullptr;
    AccountChanged _pendingAccountChanged;
    std::shared_ptr<SaveSlots::ISaveSlotSystem> _saveSlots;
};

}  // namespace TavikCommon::Cloud::Core
