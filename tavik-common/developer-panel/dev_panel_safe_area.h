#pragma once
// DevPanelSafeArea: fits its rect transform's anchors to the device's safe area, re-checked in every
// late step and applied only when the area changed and matches the screen's shape. Two phone models'
// notches can be simulated; the engine is never the editor, so the simulation works only where a test
// stands in for the editor (SetEditorForTests).

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/reflect/enum_names.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/UI/device_safe_area_ui.h"  // SimDevice, shared with the game's safe-area panel

namespace TavikCommon {

class DevPanelSafeArea : public engine::Behaviour {
  public:
    inline static SimDevice Sim = SimDevice::None;

    /// Normalised safe areas (x, y, width, height as fractions of the screen): portrait, landscape.
    engine::Rect NSA_iPhoneX[2] = {{0.0f, 0.04187192f, 1.0f, 0.9039409f},
                                   {0.054187193f, 0.056f, 0.89162564f, 0.944f}};
    engine::Rect NSA_iPhoneXsMax[2] = {{0.0f, 0.03794643f, 1.0f, 0.9129464f},
                                       {0.049107142f, 0.050724637f, 0.9017857f, 0.94927537f}};
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    bool ConformX = true;
    bool ConformY = true;

    /// Simulates the iPhone X notch (true) or the device's own area (false), and fits again.
    void TestiPhoneXSafeArea(bool enable);

    /// Stands in for the editor, where the simulated notches apply.
    static void SetEditorForTests(bool editor) { _editorForTests = editor; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Refresh();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(engine::Rect r);
    static bool InEditor();

    inline static bool _editorForTests = false;
};

}  // namespace TavikCommon
