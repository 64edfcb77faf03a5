#pragma once
// Canvas: the root of a screen overlay. Its rectangle covers the screen: its world units are screen
// pixels, its local units are pixels divided by the scale factor (which a CanvasScaler on the same
// object sets). Enabled canvases draw after the cameras, in sorting order (ties in the order they were
// enabled); a canvas inside another draws with its parent unless it overrides the sorting.
//
// A screen size change resizes every root canvas inside the change's notice, so rectangles, corners and
// their notices follow in the frame the size applies.

#include <cstdint>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas final : public Behaviour {
  public:
    /// Draw order among canvases drawn apart: lower draws first, so higher is in front.
    int sortingOrder = 0;
    /// A nested canvas that draws apart from its parent, by its own sorting order.
    bool overrideSorting = false;
    /// Sprite pixels per canvas unit at a scale of 1 (an image's natural size divides by it).
    float referencePixelsPerUnit = 100.0f;

    /// Screen pixels per canvas unit: 1 unless a scaler sets it. Only a root canvas has its own.
    float scaleFactor() const;
    /// Values that are not positive and finite are refused with an error line.
    void SetScaleFactor(float value);

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The outermost enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    /// Whether it draws apart from its parent (a root, or one that overrides the sorting).
    bool drawsApart() const { return isRootCanvas() || overrideSorting; }
    /// The screen in pixels.
    Rect pixelRect() const;

    /// Brings every canvas up to date now: scalers, root rectangles, pending layouts. The draw pass
    /// and the event system call it each frame; code that has just built UI may call it before reading
    /// rectangles a layout decides.
    static void ForceUpdateCanvases();
    /// Enabled canvases on active objects, in the order they were enabled.
    static std::span<const Ref<Canvas>> enabledCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Canvas>& builder);

  private:
    /// A root canvas covers the screen at its scale.
    void UpdateRootRect();

    float _scaleFactor = 1.0f;
    std::uint64_t _screenListener = 0;
};

}  // namespace engine
