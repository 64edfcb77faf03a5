/*
 * Registers the library's components and data assets with the engine's reflection, each under a
 * dotted text name and the shared module name. Types with members to expose pass a lambda that
 * lists them. Base types are registered ahead of the types here that derive from them, so the
 * order of the calls matters.
 */
#include "tavik-common/cloud-core/register_cloud_core_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_connection_checker_icon.h"
#include "tavik-common/cloud-core/cloud_dev_panel_tab.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/meta_data_ui.h"
#include "tavik-common/cloud-core/offline_config.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"

namespace TavikCommon::Cloud::Core {

void RegisterCloudCoreTypes() {
    // OfflineConfig and EditorConfig below name this type as their base.
    engine::RegisterOnce<BaseCloudConfig, engine::ScriptableObject>("TavikCommon.Cloud.Core.BaseCloudConfig",
                                                                    kCloudCoreModule);
    engine::RegisterOnce<CloudConfig, engine::ScriptableObject>("TavikCommon.Cloud.Core.CloudConfig",
                                                                kCloudCoreModule);
    // The text names are separate from the C++ names, so renaming a class or field in code does
    // not change its registered name.
    engine::RegisterOnce<CloudService, engine::Behaviour>(
        "TavikCommon.Cloud.Core.CloudService", kCloudCoreModule,
        [](auto& t) { t.Field("_config", &CloudService::_config); });
    engine::RegisterOnce<CloudConnectionCheckerIcon, engine::Behaviour>(
        "TavikCommon.Cloud.Core.CloudConnectionCheckerIcon", kCloudCoreModule);
    // Runs before the tab below, which is registered with the developer panel's BaseTabController
    // as its base.
    TavikCommon::RegisterDeveloperPanelTypes();
    engine::RegisterOnce<CloudDevPanelTab, TavikCommon::BaseTabController>(
        "TavikCommon.Cloud.Core.CloudDevPanelTab", kCloudCoreModule, [](auto& t) {
            t.Field("metaDataPrefab", &CloudDevPanelTab::metaDataPrefab)
                .Field("refreshButton", &CloudDevPanelTab::refreshButton)
                .Field("shareDataButton", &CloudDevPanelTab::shareDataButton);
        });
    engine::RegisterOnce<MetaDataUI, engine::Behaviour>(
        "TavikCommon.Cloud.Core.MetaDataUI", kCloudCoreModule, [](auto& t) {
            // The row's current id and its OnDeleteButtonPressed callback are not listed, so the
            // callback has to be attached from code.
            t.Field("_label", &MetaDataUI::_label)
                .Field("_deleteButton", &MetaDataUI::_deleteButton)
                .Field("_cloudToggle", &MetaDataUI::_cloudToggle)
                .Field("_localToggle", &MetaDataUI::_localToggle)
                .Field("_cloudMask", &MetaDataUI::_cloudMask)
                .Field("_localMask", &MetaDataUI::_localMask)
                .Field("_conflictMask", &MetaDataUI::_conflictMask)
                .Method("SetUI", &MetaDataUI::SetUI, {"id", "inCloud", "inLocal", "invalid", "conflict"})
                .Method("DeleteButtonPressed", &MetaDataUI::DeleteButtonPressed);
        });
    engine::RegisterOnce<Offline::OfflineConfig, BaseCloudConfig>("TavikCommon.Cloud.Offline.OfflineConfig",
                                                                  kCloudCoreModule);
    engine::RegisterOnce<DummyEditor::EditorConfig, BaseCloudConfig>(
        "TavikCommon.Cloud.DummyEditor.EditorConfig", kCloudCoreModule);
}

}  // namespace TavikCommon::Cloud::Core
