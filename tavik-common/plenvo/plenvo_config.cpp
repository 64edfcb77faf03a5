/*
 * Supplies the factories through which the cloud library gets this platform's storage back end and
 * account system; each call builds a new object owned by the returned pointer.
 */
#include "tavik-common/plenvo/plenvo_config.h"

#include "tavik-common/plenvo/plenvo_account_system.h"
#include "tavik-common/plenvo/plenvo_system.h"

namespace TavikCommon::Cloud::PlenvoGames {

// LanguageMapping::CheckVariant would sort the three locales into EnglishUS, FrenchFrance and
// TraditionalChinese.
PlenvoConfig::PlenvoConfig()
    : editorPlenvoProfiles{{"plenvoPlayerID_1", "plenvoPlayerID_1_Handle", "en-US"},
                           {"plenvoPlayerID_2", "plenvoPlayerID_2_Handle", "fr"},
                           {"plenvoPlayerID_3", "plenvoPlayerID_3_Handle", "zh-Hant"}} {}

std::shared_ptr<Core::BaseCloudSystem> PlenvoConfig::CreateCloudServiceProvider(Core::CloudService& service) {
    return std::make_shared<PlenvoSystem>(service);
}

std::shared_ptr<Account::AccountSystem> PlenvoConfig::CreateAccountSystem(Core::CloudService& service) {
    return std::make_shared<PlenvoAccountSystem>(service);
}

}  // namespace TavikCommon::Cloud::PlenvoGames
