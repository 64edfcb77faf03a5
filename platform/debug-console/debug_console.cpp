/*
 * Runs the console's state: which console is current, whether its panel and trigger show, its
 * system information and its pinned canvas. Awake makes the console current and attaches its log
 * to the engine's, and OnDestroy undoes both. Showing and hiding meet in SetVisible, which updates
 * the canvas and then tells the listeners. Scene references are tested before use, so a console
 * without a panel or trigger root still keeps its state.
 */
#include "platform/debug-console/debug_console.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace platform::debug_console {
namespace {

engine::Ref<DebugConsole>& Current() {
    static engine::Ref<DebugConsole> current;
    return current;
}

}  // namespace

DebugConsole* DebugConsole::Instance() {
    return Current().Get();
}

void DebugConsole::Awake() {
    Current() = engine::Ref<DebugConsole>(this);
    _log.Attach();
    // Brings the canvas into line with the flag, which is false unless ShowPanel was called before
    // this.
    if (DebugPanelRoot* root = panelRoot.Get())
        if (engine::Canvas* canvas = root->canvas.Get()) canvas->SetEnabled(_panelVisible);
}

void DebugConsole::OnDestroy() {
    _log.Detach();
    // Cleared only by its current owner: if A wakes, then B, destroying A leaves B as the
    // instance.
    if (Current().Get() == this) Current() = nullptr;
}

void DebugConsole::ShowPanel() {
    _calls.emplace_back("ShowPanel");
    SetVisible(true);
}

void DebugConsole::HidePanel() {
    _calls.emplace_back("HidePanel");
    SetVisible(false);
}

void DebugConsole::SetVisible(bool visible) {
    // A second ShowPanel in a row is still recorded in the calls but raises no notice. The flag
    // changes before the notices, so a listener asking IsPanelVisible gets the new state.
    if (_panelVisible == visible) return;
    _panelVisible = visible;
    if (DebugPanelRoot* root = panelRoot.Get())
        if (engine::Canvas* canvas = root->canvas.Get()) canvas->SetEnabled(visible);
    OnPanelVisibilityChanged.Invoke(visible);
    _panelService.RaiseVisibilityChanged(visible);
}

void DebugConsole::AddSystemInfo(const std::string& category, const std::string& title,
                                 const std::string& value, bool isPrivate) {
    _calls.push_back("AddSystemInfo " + category + "/" + title + "=" + value);
    _systemInfo.push_back({category, title, value, isPrivate});
}

engine::RectTransform* DebugConsole::PinnedUiCanvas() {
    if (engine::RectTransform* made = _pinnedCanvas.Get()) return made;
    engine::GameObject* canvasObject = engine::GameObject::Create("PinnedUiCanvas", transform());
    engine::RectTransform* canvasRect = engine::RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* content = engine::GameObject::Create("PinnedContent", canvasObject->transform());
    engine::RectTransform* contentRect = engine::RectTransform::Ensure(content);
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetSizeDelta({0, 0});
    // Stored before the notice, so a listener that calls PinnedUiCanvas gets this canvas instead
    // of building another.
    _pinnedCanvas = engine::Ref<engine::RectTransform>(canvasRect);
    OnPinnedUiCanvasCreated.Invoke(canvasRect);
    return canvasRect;
}

void DebugConsole::SetTriggerEnabled(bool enabled) {
    _calls.push_back(std::string("SetTriggerEnabled ") + (enabled ? "true" : "false"));
    _triggerEnabled = enabled;
    // Without a trigger root the request is still recorded and the flag kept, but no object is
    // switched.
    if (DebugTriggerRoot* root = triggerRoot.Get()) root->gameObject()->SetActive(enabled);
}

}  // namespace platform::debug_console
