/*
 * Builds the simulated cloud and the simulated accounts for a cloud service. Each call makes a new
 * object around the service passed in, and no pointer is kept here.
 */
#include "tavik-common/cloud-core/editor_config.h"

#include "tavik-common/cloud-core/editor_account_system.h"
#include "tavik-common/cloud-core/editor_base_cloud_system.h"

namespace TavikCommon::Cloud::DummyEditor {

std::shared_ptr<Core::BaseCloudSystem> EditorConfig::CreateCloudServiceProvider(Core::CloudService& service) {
    return std::make_shared<EditorBaseCloudSystem>(service);
}

std::shared_ptr<Account::AccountSystem> EditorConfig::CreateAccountSystem(Core::CloudService& service) {
    return std::make_shared<EditorAccountSystem>(service);
}

}  // namespace TavikCommon::Cloud::DummyEditor
