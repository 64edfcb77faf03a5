/*
 * Holds a number within a range and converts it both ways: into anchors for the fill and handle,
 * and back from a pointer position on the track. Setters and pointer input all end in Set, which
 * clamps, stores, redraws and then notifies if asked; a pointer position first becomes a fraction
 * in UpdateDrag and a number in SetNormalizedValue. Awake clamps the loaded value without drawing,
 * and OnEnable then brings the rectangles in line with it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

float Slider::ClampValue(float input) const {
    // Minimum first, so a range set upside down pins the value to the minimum.
    float v = input;
    if (v < _minValue)
        v = _minValue;
    else if (v > _maxValue)
        v = _maxValue;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float input, bool notify) {
    const float v = ClampValue(input);
    // Compares after clamping, so with the value already at a maximum of 1, a request for 5 ends
    // here without a redraw or an event.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float value) {
    if (value == _minValue) return;
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, but its fraction has changed: 5 in 0..10 sits
    // at 0.5, and at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == _maxValue) return;
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (value == _wholeNumbers) return;
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Keeps the division below away from a range of zero width.
    if (std::fabs(_maxValue - _minValue) < 1e-6f) return 0.0f;
    const float t = (_value - _minValue) / (_maxValue - _minValue);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void Slider::SetNormalizedValue(float value) {
    const float t = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        // The fill grows from the start edge of the direction.
        Vector2 min = fill->anchorMin(), max = fill->anchorMax();
        // Only the moving edge is written. RightToLeft at 0.25 sets the minimum anchor to 0.75, so
        // with a maximum anchor of 1 the fill covers the last quarter.
        if (reversed())
            (a == 0 ? min.x : min.y) = t;
        else
            (a == 0 ? max.x : max.y) = t;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    // Both anchors on the slider's axis meet at t, so the handle keeps its own size there; the
    // other axis is untouched.
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        (a == 0 ? min.x : min.y) = t;
        (a == 0 ? max.x : max.y) = t;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The track: the handle's parent, else the fill's, else the slider itself.
    const RectTransform* track = nullptr;
    if (const RectTransform* handle = handleRect.Get()) track = handle->parentRect();
    if (track == nullptr)
        if (const RectTransform* fill = fillRect.Get()) track = fill->parentRect();
    if (track == nullptr) track = rectTransform();
    if (track == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, nullptr, local))
        return;
    const Rect r = track->rect();
    const float size = axis() == 0 ? r.width : r.height;
    // Written as a negation so that NaN is turned away along with zero and negative sizes.
    if (!(size > 0.0f)) return;
    // On a track from -100 to 100, a local x of 50 gives 150 / 200 = 0.75. Positions beyond the
    // ends fall outside 0..1 and are clamped by SetNormalizedValue.
    float t = axis() == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::Awake() {
    Selectable::Awake();
    onValueChanged.SetOwnerDescription("Slider '" + gameObject()->name + "'");
    // Values from the scene are brought into their range without a notice.
    _value = ClampValue(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::RegisterType(TypeBuilder<Slider>& builder) {
    builder.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue, {"value"})
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, {"value"});
}

}  // namespace engine
