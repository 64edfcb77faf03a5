/*
 * Keeps the stored state, the graphic's opacity and the listeners in step. A click and both public
 * setters end in Set, which drops an unchanged value.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) return;
    _isOn = value;
    ShowGraphic(false);
    // Raised last, so a listener that reads isOn() or sets the toggle again finds the new state
    // already stored.
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    onValueChanged.SetOwnerDescription("Toggle '" + gameObject()->name + "'");
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The graphic's alpha may not match the stored state yet, so it jumps there instead of fading.
    ShowGraphic(true);
}

void Toggle::RegisterType(TypeBuilder<Toggle>& builder) {
    builder.Field("isOn", &Toggle::_isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn, {"value"})
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, {"value"});
}

}  // namespace engine
