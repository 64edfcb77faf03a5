#pragma once
// CloudConfig: the library's configuration asset ("Cloud Core Config"): the back end's configuration, the
// save-file extension, slot counts, the metadata version and the upload limit.

#include <memory>
#include <string>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class CloudConfig : public engine::ScriptableObject, public IComponentData {
  public:
    static constexpr const char* kResourceName = "Cloud Core Config";
    static constexpr const char* META_DEFAULT_VERSION = "1.0";

    engine::Ref<BaseCloudConfig> platformConfig;
    std::string SaveFileExtension = "sav";
    /// Slots when the preferences hold no count; 1 to 10.
    int defaultSaveSlotsSize = 6;
    /// Save-file ids per slot; 1 to 3.
    int numberOfIdsPerSlot = 1;
    bool _showLogs = true;
    std::string metaDataVersion = META_DEFAULT_VERSION;
    /// Upper bound on queued upload batches; 1 to 6.
    int maxUploadLimit = 1;

    // Not stored in the asset: a back end's initialisation sets them.
    bool useSafeCommit() const { return _useSafeCommit; }
    void setUseSafeCommit(bool value) { _useSafeCommit = value; }
    bool checkDeviceUniqueId() const { return _checkDeviceUniqueId; }
    void setCheckDeviceUniqueId(bool value) { _checkDeviceUniqueId = value; }

    /// None without a platform configuration.
    std::shared_ptr<BaseCloudSystem> CreateCloudServiceProvider(CloudService& service);
    std::shared_ptr<Account::AccountSystem> CreateAccountSystem(CloudService& service);
    void Reset() override {}
    void SetCloudLog(bool show);
    /// Copies the log switch to CloudLog.
    void OnAfterLoad() override;

    static void RegisterType(engine::TypeBuilder<CloudConfig>& builder);

  private:
    bool _useSafeCommit = false;
    bool _checkDeviceUniqueId = false;
};

}  // namespace TavikCommon::Cloud::Core
