/*
 * Describes the console's enumerations and components to the engine's reflection registry, all
 * under one module name. Engine and UI types go in first, then the two enumerations, then the
 * components, with ConsoleComponent ahead of the classes that derive from it. Some registrations
 * also pass a callback that binds members under text names.
 */
#include "platform/debug-console/register_debug_console_types.h"

#include "engine/reflect/registration.h"
#include "engine/scene/engine_types.h"
#include "engine/ui/register_ui_types.h"
#include "platform/debug-console/debug_console.h"
#include "platform/debug-console/information_tab.h"
#include "platform/debug-console/log_tab.h"
#include "platform/debug-console/small_screen_menu_controller.h"

namespace platform::debug_console {

void RegisterDebugConsoleTypes() {
    engine::RegisterEngineTypes();
    engine::RegisterUiTypes();
    const char* m = kDebugConsoleModule;
    engine::RegisterEnumOnce<TriggerPosition>("DebugConsole.TriggerPosition", m);
    engine::RegisterEnumOnce<LogType>("DebugConsole.LogType", m);
    engine::RegisterOnce<ConsoleComponent, engine::Behaviour>("DebugConsole.ConsoleComponent", m);
    // The callback binds data members under text names. Those strings are separate from the C++
    // identifiers, so renaming a member leaves its registered name as it was until the string is
    // changed too.
    engine::RegisterOnce<ConsoleTab, engine::Behaviour>("DebugConsole.ConsoleTab", m, [](auto& t) {
        t.Field("key", &ConsoleTab::key).Field("title", &ConsoleTab::title);
    });
    engine::RegisterOnce<TabController, ConsoleComponent>("DebugConsole.TabController", m);
    engine::RegisterOnce<InformationTab, ConsoleComponent>("DebugConsole.InformationTab", m);
    engine::RegisterOnce<LogTab, ConsoleComponent>("DebugConsole.LogTab", m);
    engine::RegisterOnce<SmallScreenMenuController, ConsoleComponent>(
        "DebugConsole.SmallScreenMenuController", m);
    engine::RegisterOnce<OptionsContainer, engine::Behaviour>("DebugConsole.OptionsContainer", m);
    engine::RegisterOnce<DebugPanelRoot, engine::Behaviour>("DebugConsole.DebugPanelRoot", m, [](auto& t) {
        t.Field("canvas", &DebugPanelRoot::canvas).Field("tabController", &DebugPanelRoot::tabController);
    });
    engine::RegisterOnce<DebugTriggerRoot, engine::Behaviour>(
        "DebugConsole.DebugTriggerRoot", m,
        [](auto& t) { t.Field("triggerRect", &DebugTriggerRoot::triggerRect); });
    // Besides its three fields, this type binds ShowPanel and HidePanel as methods, which makes
    // them reachable by name through the registry.
    engine::RegisterOnce<DebugConsole, engine::Behaviour>("DebugConsole.DebugConsole", m, [](auto& t) {
        t.Field("panelRoot", &DebugConsole::panelRoot)
            .Field("triggerRoot", &DebugConsole::triggerRoot)
            .Field("options", &DebugConsole::options)
            .Method("ShowPanel", &DebugConsole::ShowPanel)
            .Method("HidePanel", &DebugConsole::HidePanel);
    });
}

}  // namespace platform::debug_console
