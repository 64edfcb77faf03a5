#pragma once
// DebugConsole: the in-game debug console's service, one per scene (the last one set up wins). It shows
// and hides the console's panel, keeps the system-information entries, makes the pinned UI canvas on
// request, switches its own trigger button, and holds the trigger service, the panel service and the log.
// Every call that changes something is recorded, so tests can assert what a caller asked of it.
//
// The panel and trigger roots are named through fields (a scene sets them; BuildDebugConsole makes a
// whole console). Main thread only, except the log, which takes lines from any thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/threading/copy_on_write_list.h"
#include "engine/ui/rect_transform.h"
#include "platform/debug-console/console_log.h"
#include "platform/debug-console/debug_panel_root.h"
#include "platform/debug-console/debug_trigger_root.h"
#include "platform/debug-console/options_container.h"
#include "platform/debug-console/panel_service.h"
#include "platform/debug-console/trigger_service.h"

namespace platform::debug_console {

struct SystemInfoEntry {
    std::string category;
    std::string title;
    std::string value;
    bool isPrivate = false;
};

class DebugConsole : public engine::Behaviour {
  public:
    engine::Ref<DebugPanelRoot> panelRoot;
    engine::Ref<DebugTriggerRoot> triggerRoot;
    engine::Ref<OptionsContainer> options;

    /// The console set up last and still alive; null when there is none.
    static DebugConsole* Instance();

    bool IsPanelVisible() const { return _panelVisible; }
    /// Both raise the visibility notices, the debug service's first, when the state changes.
    void ShowPanel();
    void HidePanel();
    engine::CopyOnWriteList<std::function<void(bool isVisible)>> OnPanelVisibilityChanged;

    void AddSystemInfo(const std::string& category, const std::string& title, const std::string& value,
                       bool isPrivate);
    const std::vector<SystemInfoEntry>& SystemInfo() const { return _systemInfo; }

    /// The canvas that pinned UI draws on, made (with one child for its content) on the first call,
    /// which raises OnPinnedUiCanvasCreated.
    engine::RectTransform* PinnedUiCanvas();
    engine::CopyOnWriteList<std::function<void(engine::RectTransform* canvasTransform)>>
        OnPinnedUiCanvasCreated;

    /// Shows or hides the trigger root's object.
    void SetTriggerEnabled(bool enabled);
    bool triggerEnabled() const { return _triggerEnabled; }

    TriggerService& triggerService() { return _triggerService; }
    PanelService& panelService() { return _panelService; }
    ConsoleLog& log() { return _log; }
    const ConsoleLog& log() const { return _log; }

    /// "ShowPanel", "HidePanel", "AddSystemInfo <category>/<title>=<value>", "SetTriggerEnabled <bool>",
    /// in call order.
    const std::vector<std::string>& Calls() const { return _calls; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void SetVisible(bool visible);

    std::vector<SystemInfoEntry> _systemInfo;
    std::vector<std::string> _calls;
    engine::Ref<engine::RectTransform> _pinnedCanvas;
    TriggerService _triggerService;
    PanelService _panelService;
    ConsoleLog _log;
    bool _panelVisible = false;
    bool _triggerEnabled = true;
};

}  // namespace platform::debug_console
