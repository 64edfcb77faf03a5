/*
 * Connects the configuration asset to the rest of the library: it forwards creation of the back
 * end and account system to the platform configuration, mirrors the log switch into CloudLog and
 * lists the fields the type builder knows.
 */
#include "tavik-common/cloud-core/cloud_config.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/account_system.h"
#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_log.h"

namespace TavikCommon::Cloud::Core {

std::shared_ptr<BaseCloudSystem> CloudConfig::CreateCloudServiceProvider(CloudService& service) {
    BaseCloudConfig* platform = platformConfig.Get();
    return platform != nullptr ? platform->CreateCloudServiceProvider(service) : nullptr;
}

std::shared_ptr<Account::AccountSystem> CloudConfig::CreateAccountSystem(CloudService& service) {
    BaseCloudConfig* platform = platformConfig.Get();
    return platform != nullptr ? platform->CreateAccountSystem(service) : nullptr;
}

void CloudConfig::SetCloudLog(bool show) {
    // The field and CloudLog's static switch are set together; setting the field alone would leave
    // logging unchanged until the next load.
    _showLogs = show;
    CloudLog::showLogs = show;
}

void CloudConfig::OnAfterLoad() {
    // Loading fills the field without going through SetCloudLog, so the static switch is brought
    // into line here.
    CloudLog::showLogs = _showLogs;
}

void CloudConfig::RegisterType(engine::TypeBuilder<CloudConfig>& builder) {
    builder.Field("platformConfig", &CloudConfig::platformConfig)
        .Field("SaveFileExtension", &CloudConfig::SaveFileExtension)
        .Field("defaultSaveSlotsSize", &CloudConfig::defaultSaveSlotsSize)
        .Field("numberOfIdsPerSlot", &CloudConfig::numberOfIdsPerSlot)
        .Field("_showLogs", &CloudConfig::_showLogs)
        .Field("metaDataVersion", &CloudConfig::metaDataVersion)
        .Field("maxUploadLimit", &CloudConfig::maxUploadLimit);
}

}  // namespace TavikCommon::Cloud::Core
