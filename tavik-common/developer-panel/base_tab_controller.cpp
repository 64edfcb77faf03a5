/*
 * Ties a tab's canvas to the console panel's visibility: Start takes the canvas and subscribes to
 * the panel service, each visibility event switches the canvas, and OnDestroy unsubscribes.
 */
#include "tavik-common/developer-panel/base_tab_controller.h"

#include "engine/core/game_object.h"

namespace TavikCommon {

using platform::debug_console::DebugConsole;
using platform::debug_console::PanelService;

void BaseTabController::Start() {
    ConsoleComponent::Start();
    // Taken before the console check, so the canvas is known even when there is no console to
    // follow.
    canvas = engine::Ref<engine::Canvas>(gameObject()->GetComponent<engine::Canvas>());
    DebugConsole* console = DebugConsole::Instance();
    if (console == nullptr) return;
    _console = engine::Ref<DebugConsole>(console);
    const engine::Ref<BaseTabController> self(this);
    _subscription = console->panelService().OnVisibilityChanged.Add([self](PanelService&, bool isVisible) {
        if (BaseTabController* controller = self.Get()) controller->OnPanelVisibilityChanged(isVisible);
    });
}

void BaseTabController::OnDestroy() {
    // Zero means no subscription was made, as when Start found no console.
    if (DebugConsole* console = _console.Get(); console != nullptr && _subscription != 0)
        console->panelService().OnVisibilityChanged.Remove(_subscription);
    _subscription = 0;
    ConsoleComponent::OnDestroy();
}

void BaseTabController::OnPanelVisibilityChanged(bool isVisible) {
    if (engine::Canvas* own = canvas.Get()) own->SetEnabled(isVisible);
}

}  // namespace TavikCommon
