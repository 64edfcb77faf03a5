#pragma once
// CanvasScaler: sets its canvas's scale factor from the screen size. Scaling with the screen size
// compares the screen with a reference resolution; matching width or height blends the two ratios in
// log space, scale = 2^lerp(log2(w / rw), log2(h / rh), match), so match 0 follows the width, 1 the
// height, and 0.5 their geometric mean. Expand takes the smaller ratio (the whole reference stays
// visible), shrink the larger.
//
// The scale is set when the scaler is enabled, when the screen changes size, and at every canvas update
// (so a field written from code applies by the next drawn frame, or at once through Handle()).

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;
template <class T>
class TypeBuilder;

class CanvasScaler final : public UIBehaviour {
  public:
    /// Numbers as data stores them.
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// The scale of ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Pixels of the screen the UI was laid out for (ScaleWithScreenSize).
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight = 0.0f;

    /// The scale for a screen of that size. A reference side that is not positive gives 1.
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    /// Applies the scale to the canvas on this object now.
    void Handle();
    /// The canvas's rectangle in canvas units (the screen over the scale).
    Rect rect() const;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<CanvasScaler>& builder);

  private:
    bool _warned = false;
};

}  // namespace engine
