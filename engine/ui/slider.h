#pragma once
// Slider: a value between a minimum and a maximum, set from code or by pressing and dragging along it.
// The value is always clamped to the range (and rounded with wholeNumbers); changing the minimum or the
// maximum clamps it again. onValueChanged fires only when the stored value changes, so code setting
// the maximum, then the minimum, then the value notifies for each step that moves it and for no other.
// The fill and handle rectangles follow the value.

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

class Slider : public Selectable, public IDragHandler {
  public:
    /// Numbers as data stores them.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = UIEvent<float>;

    SliderEvent onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    float value() const { return _value; }
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

    static void RegisterType(TypeBuilder<Slider>& builder);

  private:
    void Set(float input, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
};

}  // namespace engine
