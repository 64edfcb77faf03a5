/*
 * Enters the overlay's enum and its two components in the registry, so their members can be
 * reached by string. The single function registers the developer panel's types first, then the
 * enum, then the components. Each entry pairs a string with a member pointer, and the two are
 * independent: renaming a C++ member leaves the registered string as it was, and changing the
 * string changes the name that lookups must use.
 */
#include "game/devtools/overlay/register_overlay_types.h"

#include "game/devtools/overlay/dev_ui_controller.h"
#include "game/devtools/overlay/qn_dev_panel_cheats.h"
#include "game/foundation/services/registration.h"
#include "tavik-common/developer-panel/register_developer_panel_types.h"

void RegisterOverlayTypes() {
    // The overlay's slider rows carry the developer panel's FloatValueConfig.
    TavikCommon::RegisterDeveloperPanelTypes();
    // The registered name joins class and enum with a dot, not with "::". The header's EnumNames
    // specialisation pairs each enumerator with its number, so a new enumerator needs a row there
    // too.
    RegisterEnum<DevUIController::LogType>("DevUIController.LogType");
    // Only public members can be listed, since this lambda has no access to the private row
    // references and flags.
    RegisterComponent<DevUIController>("DevUIController", [](auto& t) {
        // A method that takes an argument also gives its parameter name in braces, as
        // SetActivePanel does with "transform".
        t.Field("ToggleValuePrefab", &DevUIController::ToggleValuePrefab)
            .Field("TextDisplayPrefab", &DevUIController::TextDisplayPrefab)
            .Field("SliderPrefab", &DevUIController::SliderPrefab)
            .Field("ButtonPrefab", &DevUIController::ButtonPrefab)
            .Field("StackTraceTextPrefab", &DevUIController::StackTraceTextPrefab)
            .Field("MenuOpenButton", &DevUIController::MenuOpenButton)
            .Field("statsPanelContent", &DevUIController::statsPanelContent)
            .Field("configPanelContent", &DevUIController::configPanelContent)
            .Field("devPanelContent", &DevUIController::devPanelContent)
            .Field("devPanelListContent", &DevUIController::devPanelListContent)
            .Field("logsPanelContent", &DevUIController::logsPanelContent)
            .Field("cheatPanelContent", &DevUIController::cheatPanelContent)
            .Field("cheatPanelListContent", &DevUIController::cheatPanelListContent)
            .Field("logItemListContent", &DevUIController::logItemListContent)
            .Field("logItemDetailStackContent", &DevUIController::logItemDetailStackContent)
            .Field("logItemDetailTypeText", &DevUIController::logItemDetailTypeText)
            .Field("logItemDetailMessageText", &DevUIController::logItemDetailMessageText)
            .Field("devPanel", &DevUIController::devPanel)
            .Field("openButton", &DevUIController::openButton)
            .Field("safeArea", &DevUIController::safeArea)
            .Method("Open", &DevUIController::Open)
            .Method("Close", &DevUIController::Close)
            .Method("SetActivePanel", &DevUIController::SetActivePanel, {"transform"})
            .Method("OnUnlockAllLevels", &DevUIController::OnUnlockAllLevels)
            .Method("OnCompleteCurrentLevel", &DevUIController::OnCompleteCurrentLevel)
            .Method("OnResetProgress", &DevUIController::OnResetProgress)
            .Method("OnCleanAllPersistentData", &DevUIController::OnCleanAllPersistentData)
            .Method("OnCompleteNextLevelOnLevelSelect", &DevUIController::OnCompleteNextLevelOnLevelSelect)
            .Method("ReloadFromCheckpoint", &DevUIController::ReloadFromCheckpoint, {"checkpointName"});
    });
    // The marker has no members to list, so its callback is empty; the call still registers the
    // type's name.
    RegisterComponent<QnDevPanelCheats>("QnDevPanelCheats", [](auto&) {});
}
