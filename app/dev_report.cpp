/*
 * Polls the development tools after each frame and prints a line when something differs from what
 * was remembered. The overlay and the panel are compared as open or closed flags, while switches
 * and tuning values go through Watch, which waits for a value to hold still before reporting it.
 * The Watched entries are created on the first frame and persist across scenes; a value whose
 * source disappears is marked unseen and gets a new baseline when it returns.
 */
#include "app/dev_report.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/overlay/dev_ui_controller.h"
#include "game/mechanisms/drivers/settings_service.h"
#include "game/world/nav/nav_input.h"
#include "platform/debug-console/console_tab.h"
#include "platform/debug-console/tab_controller.h"
#include "tavik-common/developer-panel/developer_panel.h"

namespace app {

namespace {

// Pairs a row's label with the getter that is polled for its state.
struct Switch {
    const char* name;
    bool (*get)();
};
// The switches of the overlay's developer page, by their rows' labels.
constexpr Switch kSwitches[] = {
    {"Show Screen Zones", &DebugSettings::NavShowScreenZones},
    {"Show Used Zones", &DebugSettings::NavShowUsedZones},
    {"Show Neighbour Zones", &DebugSettings::NavShowNeighbourMap},
    {"Show Info Under Mouse", &DebugSettings::NavShowMouseDebug},
    {"Show Raw Touches", &DebugSettings::ShowRawTouches},
    {"Show UI Safe Areas", &DebugSettings::ShowUISafeAreas},
};

// Serves both for printing and for comparing settings, so two values that print alike count as
// equal.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

void DevReport::AfterFrame() {
    const int frame = engine::Time::frameCount();
    ReportOverlay(frame);
    ReportPanel(frame);

    // Filled once in table order, so _switches[i] belongs to kSwitches[i]. Switches are passed to
    // Watch as 1 or 0 and are always present.
    if (_switches.empty())
        for (const Switch& entry : kSwitches) _switches.push_back({entry.name});
    for (std::size_t i = 0; i < _switches.size(); ++i)
        Watch(frame, _switches[i], true, kSwitches[i].get() ? 1.0f : 0.0f, true);

    // The tuning the overlay's sliders write, by their rows' names.
    if (_settings.empty())
        for (const char* name : {"Release Distance", "Max Angular Speed", "Push Angle", "Drag Max Speed",
                                 "Off Axis Release", "On Axis Release", "Closest Face Radius"})
            _settings.push_back({name});
    // Any of these sources may be missing in a scene. Watch is then told the value is absent, and
    // the 0 passed along with it is ignored.
    SettingsService* settings = SettingsService::IsValid() ? SettingsService::Instance().Get() : nullptr;
    const RotateInputConfig* rotate = settings != nullptr ? settings->rotateInputConfig.Get() : nullptr;
    const DragInputConfig* drag = settings != nullptr ? settings->dragInputConfig.Get() : nullptr;
    const NavInput* input = NavInput::Instance();
    // The indexes follow the order of the names above: 0 to 2 come from the rotate config, 3 to 5
    // from the drag config and 6 from the nav input. A name added or moved there must be matched
    // here.
    Watch(frame, _settings[0], rotate != nullptr, rotate != nullptr ? rotate->releaseDist : 0.0f, false);
    Watch(frame, _settings[1], rotate != nullptr, rotate != nullptr ? rotate->maxAngularSpeed : 0.0f, false);
    Watch(frame, _settings[2], rotate != nullptr, rotate != nullptr ? rotate->pushAngle : 0.0f, false);
    Watch(frame, _settings[3], drag != nullptr, drag != nullptr ? drag->maxSpeed : 0.0f, false);
    Watch(frame, _settings[4], drag != nullptr, drag != nullptr ? drag->offAxisReleaseDist : 0.0f, false);
    Watch(frame, _settings[5], drag != nullptr, drag != nullptr ? drag->onAxisReleaseDist : 0.0f, false);
    Watch(frame, _settings[6], input != nullptr, input != nullptr ? input->faceTapRadius : 0.0f, false);
}

void DevReport::ReportOverlay(int frame) {
    const DevUIController* overlay = engine::FindObjectOfType<DevUIController>();
    const bool open = overlay != nullptr && overlay->isOpen();
    // Tested before the open state is compared below, so an overlay first seen open in frame N has
    // its statistics printed in frame N + 1.
    if (_statsDue && overlay != nullptr) {
        // The overlay rewrote its lines in this frame's step, the first of it open.
        _statsDue = false;
        // Prints one line for each direct child of the panel content that has a text, using the
        // first text found in it.
        if (const engine::RectTransform* stats = overlay->statsPanelContent.Get()) {
            const engine::Transform* parent = stats->gameObject()->transform();
            for (int i = 0; i < parent->childCount(); ++i)
                if (const auto* text =
                        parent->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>())
                    Emit(frame, "dev overlay stats: " + text->text);
        }
    }
    if (open == _overlayOpen) return;
    _overlayOpen = open;
    // Closing also clears this, so an overlay that vanishes before its statistics were printed
    // leaves nothing pending for the next one.
    _statsDue = open;
    Emit(frame, open ? "dev overlay: open" : "dev overlay: closed");
}

void DevReport::ReportPanel(int frame) {
    const TavikCommon::DeveloperPanel* panel = TavikCommon::DeveloperPanel::Instance();
    // Open implies a panel exists, so the code after the closed branch can use the pointer
    // unchecked.
    const bool open = panel != nullptr && panel->isOpen();
    if (open == _panelOpen) return;
    _panelOpen = open;
    if (!open) {
        Emit(frame, "dev panel: closed");
        return;
    }
    std::string keys;
    if (const platform::debug_console::TabController* tabs = panel->tabController())
        for (const auto* tab : tabs->Tabs()) keys += (keys.empty() ? "" : ", ") + tab->key;
    Emit(frame, "dev panel: open, tabs " + keys);
}

// Reports a value once it has stayed the same for two looks running and differs from the last
// reported one. A setting read as 2.0, 2.4, 2.9, 2.9 gives the single line "2.0 -> 2.9" on the
// fourth look. A switch is therefore reported one frame after it flips, and one flipped back at
// once gives no line.
void DevReport::Watch(int frame, Watched& watched, bool present, float value, bool isSwitch) {
    if (!present) {
        watched.seen = false;
        return;
    }
    // The first sight only sets the baseline, so starting values are not reported as changes.
    if (!watched.seen) {
        watched = {watched.name, value, value, true};
        return;
    }
    // A value that moved, then held for a frame, is one line, whatever path a drag took to it.
    // Settings compare as shown, to one decimal: a finger's first pixels do not make a line of their own.
    const bool changed =
        isSwitch ? value != watched.reported : OneDecimal(value) != OneDecimal(watched.reported);
    if (value == watched.last && changed) {
        if (isSwitch)
            Emit(frame, "debug switch " + watched.name + ": " + (value != 0.0f ? "on" : "off"));
        else
            Emit(frame, "setting " + watched.name + ": " + OneDecimal(watched.reported) + " -> " +
                            OneDecimal(value));
        // Moves only when a line is printed, so small steps add up: from 2.01, a rest at 2.04 is
        // silent, but a later rest at 2.06 shows as 2.0 -> 2.1.
        watched.reported = value;
    }
    watched.last = value;
}

void DevReport::Emit(int frame, const std::string& text) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "frame %4d  ", frame);
    _sink(prefix + text);
}

}  // namespace app
