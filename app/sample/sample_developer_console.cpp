#include "app/sample/sample_developer_console.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "platform/debug-console/build_debug_console.h"
#include "platform/debug-console/debug_panel_root.h"
#include "tavik-common/developer-panel/build_developer_panel.h"

namespace {

constexpr int kSortingOrder = 40;

}  // namespace

void SampleDeveloperConsole::Awake() {
    // Roots of the scene, as the console's screen canvas must be to fill the screen.
    platform::debug_console::DebugConsole* console = platform::debug_console::BuildDebugConsole();
    TavikCommon::BuildDeveloperPanel(console);
    // The plain look has no backdrop: the sample gives the sliding content one, so the panel shows.
    if (platform::debug_console::DebugPanelRoot* root = console->panelRoot.Get()) {
        // Above the scene's own development UI.
        if (engine::Canvas* canvas = root->canvas.Get()) canvas->sortingOrder = kSortingOrder;
        engine::Transform* panelRoot = root->gameObject()->transform();
        if (panelRoot->childCount() > 0) {
            auto* backdrop = panelRoot->GetChild(0)->gameObject()->AddComponent<engine::Image>();
            backdrop->color = engine::Color(0.12f, 0.1f, 0.16f, 0.95f);
            backdrop->raycastTarget = false;
        }
    }
}
