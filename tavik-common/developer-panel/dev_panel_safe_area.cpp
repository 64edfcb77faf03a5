/*
 * Keeps a rect transform inside the screen's safe area by turning the area's pixels into anchor
 * fractions. Awake finds the transform and fits it once; LateUpdate repeats the check, and the
 * last applied area is remembered to avoid needless work. The simulated device is static, so it is
 * shared by all instances.
 */
#include "tavik-common/developer-panel/dev_panel_safe_area.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"

namespace TavikCommon {
namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool DevPanelSafeArea::InEditor() {
    return engine::Application::IsEditor() || _editorForTests;
}

void DevPanelSafeArea::Awake() {
    // The static local adds the hook once, however many instances wake; the hook puts the shared
    // simulation state back to its defaults.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] {
            Sim = SimDevice::None;
            _editorForTests = false;
        });
        return true;
    }();
    (void)hooked;
    Panel = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    if (Panel == nullptr) {
        // Nothing to fit: the object exists only to carry this fit.
        engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

void DevPanelSafeArea::LateUpdate() {
    if (Panel == nullptr) return;
    Refresh();
}

void DevPanelSafeArea::TestiPhoneXSafeArea(bool enable) {
    Sim = enable ? SimDevice::iPhoneX : SimDevice::None;
    Refresh();
}

// An area refused for its shape is not stored in LastSafeArea, so the next late step tries it
// again. On a 1080 by 1920 screen, an area 1800 wide and 1000 high waits until the screen is at
// least as wide as high.
void DevPanelSafeArea::Refresh() {
    const engine::Rect safeArea = GetSafeArea();
    if (SameRect(safeArea, LastSafeArea)) return;
    const bool wide = safeArea.width > safeArea.height;
    const bool wideScreen = engine::Screen::width() >= engine::Screen::height();
    const bool tallScreen = engine::Screen::height() >= engine::Screen::width();
    // A rectangle of the other shape belongs to a rotation still under way: wait for the screen.
    if (wide ? wideScreen : tallScreen) ApplySafeArea(safeArea);
}

engine::Rect DevPanelSafeArea::GetSafeArea() const {
    engine::Rect safeArea = engine::Screen::safeArea();
    if (InEditor() && Sim != SimDevice::None) {
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        const engine::Rect* device = Sim == SimDevice::iPhoneX ? NSA_iPhoneX : NSA_iPhoneXsMax;
        // The fractions are scaled by the current screen. At 1125 by 2436 the iPhone X portrait
        // entry gives y of about 102 and a height of about 2202.
        const engine::Rect normalised = width < height ? device[0] : device[1];
        safeArea = engine::Rect(width * normalised.x, height * normalised.y, width * normalised.width,
                                height * normalised.height);
    }
    return safeArea;
}

void DevPanelSafeArea::ApplySafeArea(engine::Rect r) {
    // Stores the area as received, before the Conform flags widen it, because Refresh compares it
    // with the next unmodified area.
    LastSafeArea = r;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!ConformX) {
        r.x = 0.0f;
        r.width = width;
    }
    if (!ConformY) {
        r.y = 0.0f;
        r.height = height;
    }
    engine::RectTransform* panel = Panel.Get();
    if (panel == nullptr) return;
    panel->SetAnchorMin({r.x / width, r.y / height});
    panel->SetAnchorMax({(r.x + r.width) / width, (r.y + r.height) / height});
}

}  // namespace TavikCommon
