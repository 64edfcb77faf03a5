/*
 * Fits a panel to the safe area by turning the area into anchor fractions. Awake finds the panel,
 * and Awake, LateUpdate and TestiPhoneXSafeArea all go through Refresh, which calls ApplySafeArea
 * only for a changed area that agrees with the screen's orientation.
 */
#include "tavik-common/core/UI/device_safe_area_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace TavikCommon {

namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool InEditor() {
    // A set isEditor function overrides the engine's own answer.
    return DeviceSafeAreaUI::isEditor != nullptr ? DeviceSafeAreaUI::isEditor()
                                                 : engine::Application::IsEditor();
}

}  // namespace

void DeviceSafeAreaUI::Awake() {
    Panel = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(gameObject()));
    if (!Panel) {
        // Without a rectangle there is nothing to fit; the object is no UI panel.
        engine::Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

void DeviceSafeAreaUI::LateUpdate() {
    Refresh();
}

void DeviceSafeAreaUI::TestiPhoneXSafeArea(int enable) {
    // Sim is static, so the choice reaches other instances too, at their next LateUpdate.
    Sim = static_cast<SimDevice>(enable);
    Refresh();
}

void DeviceSafeAreaUI::Refresh() {
    // ApplySafeArea uses Panel unchecked, so an empty one must stop here.
    if (!Panel) return;
    const engine::Rect area = GetSafeArea();
    if (SameRect(area, LastSafeArea)) return;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // Right after a rotation the screen may have turned while the safe area has not yet.
    const bool matches = area.width > area.height ? width >= height : height >= width;
    // A mismatch leaves LastSafeArea untouched, so the next LateUpdate tries again.
    if (matches) ApplySafeArea(area);
}

engine::Rect DeviceSafeAreaUI::GetSafeArea() const {
    if (!InEditor() || Sim == SimDevice::None) return engine::Screen::safeArea();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const std::array<engine::Rect, 2>& table = Sim == SimDevice::iPhoneX ? NSA_iPhoneX : NSA_iPhoneXsMax;
    // Entry 0 is portrait. On a 1125 x 2436 screen the iPhoneX entry gives y = 0.04187192 * 2436 =
    // 102 and a height of 2202.
    const engine::Rect& n = table[width < height ? 0 : 1];
    return {n.x * width, n.y * height, n.width * width, n.height * height};
}

void DeviceSafeAreaUI::ApplySafeArea(engine::Rect area) {
    // Stored before the Conform flags alter the area. Refresh compares against the unaltered area,
    // so storing the altered one would make it look changed on each frame.
    LastSafeArea = area;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!ConformX) {
        area.x = 0.0f;
        area.width = width;
    }
    if (!ConformY) {
        area.y = 0.0f;
        area.height = height;
    }
    engine::RectTransform* panel = Panel.Get();
    panel->SetAnchorMin({area.x / width, area.y / height});
    panel->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

void DeviceSafeAreaUI::RegisterType(engine::TypeBuilder<DeviceSafeAreaUI>& builder) {
    builder.Field("Panel", &DeviceSafeAreaUI::Panel)
        .Field("ConformX", &DeviceSafeAreaUI::ConformX)
        .Field("ConformY", &DeviceSafeAreaUI::ConformY)
        .Method("TestiPhoneXSafeArea", &DeviceSafeAreaUI::TestiPhoneXSafeArea, {"enable"});
}

}  // namespace TavikCommon
