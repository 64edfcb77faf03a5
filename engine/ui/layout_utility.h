#pragma once
// LayoutUtility: the sizes an object asks for along an axis, from the layout elements on it. Of several
// elements, the ones with the highest priority decide, the largest value among them winning; values
// below 0 are no opinion. An object with no opinion asks for 0 (flexible: 0).

namespace engine {

class RectTransform;

class LayoutUtility {
  public:
    /// axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform* rect, int axis);
    /// Never less than the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    /// Whether a layout group should leave the object alone.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
