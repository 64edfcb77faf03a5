#pragma once
// BaseTabController: the base of the developer panel's tabs. It sits on a tab object of the debug
// console, beside the console's tab component, and shows its canvas exactly while the console's panel
// is visible.

#include "engine/core/object.h"
#include "engine/threading/copy_on_write_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/debug-console/console_component.h"
#include "platform/debug-console/console_tab.h"
#include "platform/debug-console/debug_console.h"

namespace TavikCommon {

class BaseTabController : public platform::debug_console::ConsoleComponent {
  public:
    /// Holds the tab's rows.
    engine::Ref<engine::RectTransform> Container;
    engine::Ref<platform::debug_console::ConsoleTab> tab;
    engine::Ref<engine::Canvas> canvas;

    virtual bool IsEnabled() { return true; }
    void Start() override;
    void OnDestroy() override;

  private:
    void OnPanelVisibilityChanged(bool isVisible);

    engine::Ref<platform::debug_console::DebugConsole> _console;
    engine::CopyOnWriteList<platform::debug_console::PanelService::VisibilityHandler>::Handle _subscription =
        0;
};

class CheatsTabController : public BaseTabController {};
class ScenesTabController : public BaseTabController {};
class LanguagesTabController : public BaseTabController {};

}  // namespace TavikCommon
