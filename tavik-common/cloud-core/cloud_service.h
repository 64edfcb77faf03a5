#pragma once
// CloudService: the cloud-save library's scene service. Only what the game's own stores use is declared
// so far: the current account's persistent folder and the save slots. The library's issues add the
// containers, initialisation, accounts and synchronisation.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "tavik-common/cloud-core/i_save_slot_system.h"
#include "tavik-common/core/General/service.h"

namespace TavikCommon::Cloud::Core {

class CloudService : public Service<CloudService> {
  public:
    static constexpr const char* kCloudPersistentFolder = "CloudSave";
    static constexpr const char* kDefaultAccountFolder = "Default";

    /// The registered service or none, without a log line.
    static engine::Ref<CloudService> Instance() { return LiveInstance(); }

    /// The folder of the current account's files: the persistent data folder, "CloudSave", then the
    /// account folder ("Default" for the first account seen). Created when the path is set.
    std::string GetPersistentDataPath() const;
    /// Switches the current account's folder (the account system does this on a change of account) and,
    /// when it changed, announces the change with the previous and the new account folder.
    void SetAccountFolder(const std::string& accountFolder);

    /// Account announcement: the previous and the new account.
    using AccountChanged =
        std::function<void(const std::string& previousAccountId, const std::string& newAccountId)>;
    /// Returns a token for RemoveAccountChangedListener.
    int AddAccountChangedListener(AccountChanged listener);
    void RemoveAccountChangedListener(int token);

    /// None until the slot system is set up.
    SaveSlots::ISaveSlotSystem* GetSaveSlots() const { return _saveSlots.get(); }
    void SetSaveSlots(std::shared_ptr<SaveSlots::ISaveSlotSystem> saveSlots) {
        _saveSlots = std::move(saveSlots);
    }

    /// The account folder a device with no signed-in account uses: the persistent data folder, "CloudSave"
    /// and "Default".
    static std::string DefaultPersistentDataPath();

  private:
    std::string _accountFolder = kDefaultAccountFolder;
    std::shared_ptr<SaveSlots::ISaveSlotSystem> _saveSlots;
    std::vector<std::pair<int, AccountChanged>> _accountListeners;
    int _nextListenerToken = 1;
};

}  // namespace TavikCommon::Cloud::Core
