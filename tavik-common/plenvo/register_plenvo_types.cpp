#include "tavik-common/plenvo/register_plenvo_types.h"

#include "engine/reflect/registration.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_editor_profile.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"

namespace TavikCommon::Cloud::PlenvoGames {

void RegisterPlenvoTypes() {
    Core::RegisterCloudCoreTypes();
    engine::RegisterOnce<TavikCommon::PlenvoGames::PlenvoEditorProfile>(
        "TavikCommon.PlenvoGames.PlenvoEditorProfile", kPlenvoModule, [](auto& t) {
            using Profile = TavikCommon::PlenvoGames::PlenvoEditorProfile;
            t.Field("playerID", &Profile::playerID)
                .Field("handle", &Profile::handle)
                .Field("locale", &Profile::locale);
        });
    engine::RegisterOnce<PlenvoConfig, Core::BaseCloudConfig>(
        "TavikCommon.Cloud.PlenvoGames.PlenvoConfig", kPlenvoModule, [](auto& t) {
            t.Field("editorPlenvoProfiles", &PlenvoConfig::editorPlenvoProfiles)
                .Field("useObsoleteGamerProfileId", &PlenvoConfig::useObsoleteGamerProfileId);
        });
    TavikCommon::PlenvoGames::PlenvoEventListener::RegisterStartupHook();
}

}  // namespace TavikCommon::Cloud::PlenvoGames
