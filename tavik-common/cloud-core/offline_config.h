#pragma once
// OfflineConfig: the back end of a build with no cloud: the library saves, keeps slots and conflict
// bookkeeping on the device only.

#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/base_cloud_config.h"

namespace TavikCommon::Cloud::Offline {

class OfflineConfig : public Core::BaseCloudConfig {
  public:
    std::string InspectorTitle() const override {
        return "Use this if you want Cloud Core functionality but save to offline only.";
    }
    std::shared_ptr<Core::BaseCloudSystem> CreateCloudServiceProvider(Core::CloudService& service) override;
    std::shared_ptr<Account::AccountSystem> CreateAccountSystem(Core::CloudService& service) override;
};

}  // namespace TavikCommon::Cloud::Offline
