/*
 * Makes the subscription edition's types known to the engine's reflection, each under its full
 * dotted name and the module name. Cloud core is registered first, because PlenvoConfig names
 * BaseCloudConfig as its base, and the profile record comes before the configuration that lists
 * such records. The listener gets a start-up hook instead of a type registration, and the
 * remaining types are engine behaviours. The test fixture calls the function once per test, so
 * repeated calls in one process have to be harmless.
 */
#include "tavik-common/plenvo/register_plenvo_types.h"

#include "engine/reflect/registration.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "tavik-common/plenvo/Samples/sample_plenvo_login.h"
#include "tavik-common/plenvo/Samples/sample_plenvo_profile_change_listener.h"
#include "tavik-common/plenvo/canvas_group_fader.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_editor_profile.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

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
    // The base type argument matters: CloudConfig's platformConfig takes this object as the
    // platform part. The asset test loads one and reads both fields back.
    engine::RegisterOnce<PlenvoConfig, Core::BaseCloudConfig>(
        "TavikCommon.Cloud.PlenvoGames.PlenvoConfig", kPlenvoModule, [](auto& t) {
            t.Field("editorPlenvoProfiles", &PlenvoConfig::editorPlenvoProfiles)
                .Field("useObsoleteGamerProfileId", &PlenvoConfig::useObsoleteGamerProfileId);
        });
    TavikCommon::PlenvoGames::PlenvoEventListener::RegisterStartupHook();
    engine::RegisterOnce<TavikCommon::PlenvoGames::PlenvoProfileHandler, engine::Behaviour>(
        "TavikCommon.PlenvoGames.PlenvoProfileHandler", kPlenvoModule);
    engine::RegisterOnce<TavikCommon::PlenvoGames::CanvasGroupFader, engine::Behaviour>(
        "TavikCommon.PlenvoGames.CanvasGroupFader", kPlenvoModule);
    engine::RegisterOnce<TavikCommon::PlenvoGames::SamplePlenvoLogin, engine::Behaviour>(
        "TavikCommon.PlenvoGames.SamplePlenvoLogin", kPlenvoModule);
    engine::RegisterOnce<TavikCommon::PlenvoGames::SamplePlenvoProfileChangeListener, engine::Behaviour>(
        "TavikCommon.PlenvoGames.SamplePlenvoProfileChangeListener", kPlenvoModule);
}

}  // namespace TavikCommon::Cloud::PlenvoGames
