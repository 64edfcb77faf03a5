/*
 * Describes the panel's enumerations, settings asset and components to the engine's type registry,
 * each under a fixed string name with the members that can be reached by name. It is one pass from
 * top to bottom: the debug console's types, then enumerations, the settings asset and the
 * components, with BaseTabController ahead of the tabs built on it. No state is kept here between
 * calls, and the Once forms make a repeated call harmless. The strings are written out apart from
 * the C++ identifiers, so renaming a member in C++ leaves its registered name as it was.
 */
#include "tavik-common/developer-panel/register_developer_panel_types.h"

#include "engine/reflect/registration.h"
#include "platform/debug-console/register_debug_console_types.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/developer-panel/dev_panel_safe_area.h"
#include "tavik-common/developer-panel/developer_panel.h"
#include "tavik-common/developer-panel/developer_panel_filter_button.h"
#include "tavik-common/developer-panel/developer_panel_filter_scroll_rect.h"
#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"
#include "tavik-common/developer-panel/float_value_config.h"
#include "tavik-common/developer-panel/gamepad_virtual_cursor.h"

namespace TavikCommon {

void RegisterDeveloperPanelTypes() {
    // Comes first because BaseTabController below names the console's ConsoleComponent as its
    // base.
    platform::debug_console::RegisterDebugConsoleTypes();
    const char* m = kDeveloperPanelModule;
    engine::RegisterEnumOnce<DevPanelTriggerOption>("TavikCommon.DevPanelTriggerOption", m);
    engine::RegisterEnumOnce<DevPanelSwipeDirectionTrigger>("TavikCommon.DevPanelSwipeDirectionTrigger", m);
    // The call passes only type, name and module; the value names stand in the engine::EnumNames
    // table beside the enum, which pairs PanelHidden, PanelDragging and PanelShowing with 0, 1 and
    // 2. A new enumerator needs an entry there too.
    engine::RegisterEnumOnce<DevPanelInputState>("TavikCommon.DevPanelInputState", m);
    // Filed under the core module although it is registered from here; if core has registered it
    // already, this call leaves it alone.
    engine::RegisterEnumOnce<SimDevice>("TavikCommon.SimDevice", kCoreModule);  // tavik_core's type
    // A nested type is named through its outer class with a dot, not with the C++ double colon.
    engine::RegisterEnumOnce<DeveloperPanel::Tab>("TavikCommon.DeveloperPanel.Tab", m);
    engine::RegisterEnumOnce<DeveloperPanel::LoadState>("TavikCommon.DeveloperPanel.LoadState", m);

    // The base is ScriptableObject, not Behaviour: this is an asset loaded from resources, not a
    // component on an object.
    engine::RegisterOnce<DeveloperPanelSettings, engine::ScriptableObject>(
        "TavikCommon.DeveloperPanelSettings", m, [](auto& t) {
            t.Field("devPanelPrefab", &DeveloperPanelSettings::devPanelPrefab)
                .Field("triggerOption", &DeveloperPanelSettings::triggerOption)
                .Field("triggerButtonSize", &DeveloperPanelSettings::triggerButtonSize)
                .Field("triggerZonePosition", &DeveloperPanelSettings::triggerZonePosition)
                .Field("iphoneXSafeAreaTest", &DeveloperPanelSettings::iphoneXSafeAreaTest)
                .Field("swipeDirectionTrigger", &DeveloperPanelSettings::swipeDirectionTrigger)
                .Field("swipeFingerCount", &DeveloperPanelSettings::swipeFingerCount)
                .Field("swipeTransitionSpeed", &DeveloperPanelSettings::swipeTransitionSpeed)
                .Field("emailLogRecipient", &DeveloperPanelSettings::emailLogRecipient)
                .Field("enableEventSystemGeneration", &DeveloperPanelSettings::enableEventSystemGeneration);
        });
    // Container, tab and canvas are listed once, on the base; the three tabs that follow name it
    // as their base and add no fields.
    engine::RegisterOnce<BaseTabController, platform::debug_console::ConsoleComponent>(
        "TavikCommon.BaseTabController", m, [](auto& t) {
            t.Field("Container", &BaseTabController::Container)
                .Field("tab", &BaseTabController::tab)
                .Field("canvas", &BaseTabController::canvas);
        });
    engine::RegisterOnce<CheatsTabController, BaseTabController>("TavikCommon.CheatsTabController", m);
    engine::RegisterOnce<ScenesTabController, BaseTabController>("TavikCommon.ScenesTabController", m);
    engine::RegisterOnce<LanguagesTabController, BaseTabController>("TavikCommon.LanguagesTabController", m);
    // These three references tie a slider row together: from the slider, the component on a parent
    // leads to the texts for its name and value.
    engine::RegisterOnce<FloatValueConfig, engine::Behaviour>("TavikCommon.FloatValueConfig", m, [](auto& t) {
        t.Field("slider", &FloatValueConfig::slider)
            .Field("nameDisplay", &FloatValueConfig::nameDisplay)
            .Field("valueDisplay", &FloatValueConfig::valueDisplay);
    });
    engine::RegisterOnce<DeveloperPanelFilterButton, engine::Behaviour>(
        "TavikCommon.DeveloperPanelFilterButton", m, [](auto& t) {
            // The braced list gives the method's parameter names, here the single argument of
            // OnClick.
            t.Field("filterListRect", &DeveloperPanelFilterButton::filterListRect)
                .Method("OnClick", &DeveloperPanelFilterButton::OnClick, {"active"});
        });
    engine::RegisterOnce<DeveloperPanelFilterScrollRect, engine::Behaviour>(
        "TavikCommon.DeveloperPanelFilterScrollRect", m,
        [](auto& t) { t.Field("content", &DeveloperPanelFilterScrollRect::content); });
    // Only the type name is registered: the class has no fields, and its one method has an empty
    // body.
    engine::RegisterOnce<GamepadVirtualCursor, engine::Behaviour>("TavikCommon.GamepadVirtualCursor", m);
    engine::RegisterOnce<DevPanelSafeArea, engine::Behaviour>("TavikCommon.DevPanelSafeArea", m, [](auto& t) {
        t.Field("Panel", &DevPanelSafeArea::Panel)
            .Field("ConformX", &DevPanelSafeArea::ConformX)
            .Field("ConformY", &DevPanelSafeArea::ConformY)
            .Method("TestiPhoneXSafeArea", &DevPanelSafeArea::TestiPhoneXSafeArea, {"enable"});
    });
    engine::RegisterOnce<DeveloperPanelSwipeController, engine::Behaviour>(
        "TavikCommon.DeveloperPanelSwipeController", m, [](auto& t) {
            // No fields are listed, because the drag state, tracked touches and console
            // subscription are run-time values that start from the defaults in the class.
            t.Method("Toggle", &DeveloperPanelSwipeController::Toggle)
                .Method("ClearTouches", &DeveloperPanelSwipeController::ClearTouches);
        });
    // The prefab fields are the templates rows are made from; with ButtonPrefab null, for example,
    // AddButton logs an error and returns null. SetActiveTab takes a DeveloperPanel::Tab, whose
    // enumeration is registered above.
    engine::RegisterOnce<DeveloperPanel, engine::Behaviour>("TavikCommon.DeveloperPanel", m, [](auto& t) {
        t.Field("canvasScaler", &DeveloperPanel::canvasScaler)
            .Field("canvasScalerLandscape", &DeveloperPanel::canvasScalerLandscape)
            .Field("ToggleValuePrefab", &DeveloperPanel::ToggleValuePrefab)
            .Field("TextDisplayPrefab", &DeveloperPanel::TextDisplayPrefab)
            .Field("SliderPrefab", &DeveloperPanel::SliderPrefab)
            .Field("ButtonPrefab", &DeveloperPanel::ButtonPrefab)
            .Field("DropDownPrefab", &DeveloperPanel::DropDownPrefab)
            .Field("errorNotificationPrefab", &DeveloperPanel::errorNotificationPrefab)
            .Field("logFilterScrollRectPrefab", &DeveloperPanel::logFilterScrollRectPrefab)
            .Field("logFilterOptionPrefab", &DeveloperPanel::logFilterOptionPrefab)
            .Field("cheatsTabController", &DeveloperPanel::cheatsTabController)
            .Field("scenesTabController", &DeveloperPanel::scenesTabController)
            .Field("languagesTabController", &DeveloperPanel::languagesTabController)
            .Field("extraTabsController", &DeveloperPanel::extraTabsController)
            .Method("Open", &DeveloperPanel::Open)
            .Method("Close", &DeveloperPanel::Close)
            .Method("Toggle", &DeveloperPanel::Toggle)
            .Method("SetActiveTab", &DeveloperPanel::SetActiveTab, {"tab"})
            .Method("ClearPlayerPrefs", &DeveloperPanel::ClearPlayerPrefs)
            .Method("EmailLogs", &DeveloperPanel::EmailLogs);
    });
}

}  // namespace TavikCommon
