#pragma once
// TabController: the console panel's tabs in side-bar order and the one that is active. Activating a
// tab shows its object and hides the others'.

#include <vector>

#include "engine/core/object.h"
#include "platform/debug-console/console_component.h"
#include "platform/debug-console/console_tab.h"

namespace platform::debug_console {

class TabController : public ConsoleComponent {
  public:
    /// Adds the tab once; a tab already held keeps its place.
    void AddTab(ConsoleTab* tab, bool showInSidebar);
    /// The live tabs, in the order they were added.
    std::vector<ConsoleTab*> Tabs() const;
    /// Whether the tab shows in the side bar (false for tabs added without it, or not held).
    bool ShownInSidebar(const ConsoleTab* tab) const;
    ConsoleTab* ActiveTab() const { return _active.Get(); }
    /// Nothing for a tab it does not hold.
    void SetActiveTab(ConsoleTab* tab);

  private:
    struct Entry {
        engine::Ref<ConsoleTab> tab;
        bool sidebar = false;
    };
    std::vector<Entry> _tabs;
    engine::Ref<ConsoleTab> _active;
};

}  // namespace platform::debug_console
