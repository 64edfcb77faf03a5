#pragma once
// EditorConfig: the simulated back end: a cloud kept in the account folder itself, with random delays,
// failures and conflicts, and four switchable test accounts.

#include "engine/reflect/type_builder.h"
#include "tavik-common/cloud-core/base_cloud_config.h"

namespace TavikCommon::Cloud::DummyEditor {

class EditorConfig : public Core::BaseCloudConfig {
  public:
    /// Chance, 0 to 1, that a request other than a resolve fails.
    float failProbability = 0.0f;
    /// Chance, 0 to 1, that a commit or fetch (or each listed file) meets a simulated conflict.
    float conflictProbability = 0.0f;

    std::shared_ptr<Core::BaseCloudSystem> CreateCloudServiceProvider(Core::CloudService& service) override;
    std::shared_ptr<Account::AccountSystem> CreateAccountSystem(Core::CloudService& service) override;

    static void RegisterType(engine::TypeBuilder<EditorConfig>& builder) {
        builder.Field("failProbability", &EditorConfig::failProbability)
            .Field("conflictProbability", &EditorConfig::conflictProbability);
    }
};

}  // namespace TavikCommon::Cloud::DummyEditor
