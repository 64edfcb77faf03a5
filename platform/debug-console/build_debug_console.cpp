/*
 * Builds the console's object tree in code and links its parts through their reference fields. The
 * root is kept inactive while the panel, the four tabs and the trigger are made beneath it, and is
 * activated as the last step, when the console can find everything it reads on waking. Two helpers
 * make the UI objects and the tabs, and the caller gets the finished console component.
 */
#include "platform/debug-console/build_debug_console.h"

#include <initializer_list>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/debug-console/information_tab.h"
#include "platform/debug-console/log_tab.h"
#include "platform/debug-console/small_screen_menu_controller.h"

namespace platform::debug_console {
namespace {

// With fill set, the anchors go to the parent's opposite corners and the size delta to zero, so
// the rectangle matches the parent's and follows its size. Without it the rect transform is left
// as Ensure gives it. A null parent puts the object under no transform.
engine::GameObject* UiObject(const char* name, engine::GameObject* parent, bool fill) {
    engine::GameObject* object =
        engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    if (fill) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
    return object;
}

// The one key serves as object name, tab key and side bar title, so changing it changes all three.
ConsoleTab* AddTab(engine::GameObject* content, const char* key) {
    engine::GameObject* object = UiObject(key, content, true);
    auto* tab = object->AddComponent<ConsoleTab>();
    tab->key = key;
    tab->title = key;
    return tab;
}

}  // namespace

DebugConsole* BuildDebugConsole(engine::GameObject* parent) {
    engine::GameObject* root =
        engine::GameObject::Create("DebugConsole", parent != nullptr ? parent->transform() : nullptr);
    // Fields first, then the service: its set-up step reads them.
    root->SetActive(false);
    auto* console = root->AddComponent<DebugConsole>();
    console->options = engine::Ref<OptionsContainer>(root->AddComponent<OptionsContainer>());

    engine::GameObject* panel = UiObject("PanelRoot", root, false);
    auto* canvas = panel->AddComponent<engine::Canvas>();
    panel->AddComponent<engine::CanvasScaler>();
    auto* panelRoot = panel->AddComponent<DebugPanelRoot>();
    panelRoot->canvas = engine::Ref<engine::Canvas>(canvas);
    console->panelRoot = engine::Ref<DebugPanelRoot>(panelRoot);

    engine::GameObject* content = UiObject("Content", panel, true);
    engine::GameObject* tabs = UiObject("TabController", content, true);
    auto* controller = tabs->AddComponent<TabController>();
    tabs->AddComponent<SmallScreenMenuController>();
    panelRoot->tabController = engine::Ref<TabController>(controller);

    ConsoleTab* information = AddTab(content, "SystemInformation");
    information->gameObject()->AddComponent<InformationTab>();
    // This is the tab, not the OptionsContainer held in console->options, which sits on the root
    // object.
    ConsoleTab* options = AddTab(content, "Options");
    ConsoleTab* log = AddTab(content, "Console");
    log->gameObject()->AddComponent<LogTab>();
    ConsoleTab* profiler = AddTab(content, "Profiler");
    for (ConsoleTab* tab : {information, options, log, profiler}) controller->AddTab(tab, true);
    controller->SetActiveTab(information);

    engine::GameObject* trigger = UiObject("TriggerRoot", root, true);
    auto* triggerRoot = trigger->AddComponent<DebugTriggerRoot>();
    engine::GameObject* button = UiObject("Trigger", trigger, false);
    engine::RectTransform* buttonRect = engine::RectTransform::Of(button);
    buttonRect->SetSizeDelta({10, 10});
    // The trigger service and the trigger root's triggerRect below are given the same rect
    // transform; keep the two in step if the button changes.
    console->triggerService().SetTrigger(buttonRect);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    triggerRoot->triggerRect = engine::Ref<engine::RectTransform>(buttonRect);
    console->triggerRoot = engine::Ref<DebugTriggerRoot>(triggerRoot);

    // Must stay last. DebugConsole::Awake reaches the canvas through panelRoot and disables it, as
    // the panel starts hidden; if it ran before panelRoot was set, it would skip that and leave
    // the canvas as it was.
    root->SetActive(true);
    return console;
}

}  // namespace platform::debug_console
