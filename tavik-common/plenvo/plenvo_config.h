#pragma once
// PlenvoConfig: the platform part of the cloud configuration for the subscription edition: its back end
// keeps the save files in the service's player blob store and its account is the player with access.

#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/plenvo/plenvo_editor_profile.h"

namespace TavikCommon::Cloud::PlenvoGames {

class PlenvoConfig : public Core::BaseCloudConfig {
  public:
    /// Three test profiles ("plenvoPlayerID_1" to "_3"); nothing at run time reads them.
    PlenvoConfig();

    std::vector<TavikCommon::PlenvoGames::PlenvoEditorProfile> editorPlenvoProfiles;
    /// The account id is the player's identifier of the service's earlier scheme, when it has one.
    bool useObsoleteGamerProfileId = false;

    std::shared_ptr<Core::BaseCloudSystem> CreateCloudServiceProvider(Core::CloudService& service) override;
    std::shared_ptr<Account::AccountSystem> CreateAccountSystem(Core::CloudService& service) override;
    std::string InspectorTitle() const override { return "Plenvo Cloud Save"; }
};

}  // namespace TavikCommon::Cloud::PlenvoGames
