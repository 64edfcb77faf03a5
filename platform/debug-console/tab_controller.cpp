/*
 * Holds tabs through engine::Ref and resolves each with Get() on use, so an entry whose tab has
 * become null is passed over, not erased. Tabs are matched by pointer, and SetActiveTab accepts
 * only those AddTab has taken in.
 */
#include "platform/debug-console/tab_controller.h"

#include "engine/core/game_object.h"

namespace platform::debug_console {

void TabController::AddTab(ConsoleTab* tab, bool showInSidebar) {
    if (tab == nullptr) return;
    for (const Entry& entry : _tabs)
        if (entry.tab.Get() == tab) return;
    _tabs.push_back({engine::Ref<ConsoleTab>(tab), showInSidebar});
}

std::vector<ConsoleTab*> TabController::Tabs() const {
    std::vector<ConsoleTab*> tabs;
    for (const Entry& entry : _tabs)
        if (ConsoleTab* tab = entry.tab.Get()) tabs.push_back(tab);
    return tabs;
}

bool TabController::ShownInSidebar(const ConsoleTab* tab) const {
    // The null check keeps a null argument from matching an entry whose own reference now yields
    // null.
    for (const Entry& entry : _tabs)
        if (entry.tab.Get() == tab && tab != nullptr) return entry.sidebar;
    return false;
}

void TabController::SetActiveTab(ConsoleTab* tab) {
    bool held = false;
    for (const Entry& entry : _tabs) held = held || (tab != nullptr && entry.tab.Get() == tab);
    if (!held) return;
    _active = engine::Ref<ConsoleTab>(tab);
    for (const Entry& entry : _tabs)
        if (ConsoleTab* other = entry.tab.Get()) other->gameObject()->SetActive(other == tab);
}

}  // namespace platform::debug_console
