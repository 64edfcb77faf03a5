#include "tavik-common/cloud-core/register_cloud_core_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_connection_checker_icon.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/offline_config.h"

namespace TavikCommon::Cloud::Core {

void RegisterCloudCoreTypes() {
    engine::RegisterOnce<BaseCloudConfig, engine::ScriptableObject>("TavikCommon.Cloud.Core.BaseCloudConfig",
                                                                    kCloudCoreModule);
    engine::RegisterOnce<CloudConfig, engine::ScriptableObject>("TavikCommon.Cloud.Core.CloudConfig",
                                                                kCloudCoreModule);
    engine::RegisterOnce<CloudService, engine::Behaviour>(
        "TavikCommon.Cloud.Core.CloudService", kCloudCoreModule,
        [](auto& t) { t.Field("_config", &CloudService::_config); });
    engine::RegisterOnce<CloudConnectionCheckerIcon, engine::Behaviour>(
        "TavikCommon.Cloud.Core.CloudConnectionCheckerIcon", kCloudCoreModule);
    engine::RegisterOnce<Offline::OfflineConfig, BaseCloudConfig>("TavikCommon.Cloud.Offline.OfflineConfig",
                                                                  kCloudCoreModule);
    engine::RegisterOnce<DummyEditor::EditorConfig, BaseCloudConfig>(
        "TavikCommon.Cloud.DummyEditor.EditorConfig", kCloudCoreModule);
}

}  // namespace TavikCommon::Cloud::Core
