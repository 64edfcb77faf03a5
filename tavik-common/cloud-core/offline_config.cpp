/*
 * Builds a new offline cloud system or account system on each call. The cloud system keeps a plain
 * pointer to the service, so the service must outlive it.
 */
#include "tavik-common/cloud-core/offline_config.h"

#include "tavik-common/cloud-core/offline_account_system.h"
#include "tavik-common/cloud-core/offline_cloud_system.h"

namespace TavikCommon::Cloud::Offline {

std::shared_ptr<Core::BaseCloudSystem> OfflineConfig::CreateCloudServiceProvider(
    Core::CloudService& service) {
    return std::make_shared<OfflineCloudSystem>(service);
}

std::shared_ptr<Account::AccountSystem> OfflineConfig::CreateAccountSystem(Core::CloudService& service) {
    return std::make_shared<Account::OfflineAccountSystem>(service);
}

}  // namespace TavikCommon::Cloud::Offline
