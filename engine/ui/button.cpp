/*
 * Turns a left click into onClick: OnPointerClick drops the other buttons, and Press checks that
 * the control is active and interactable at that moment before it invokes.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Awake() {
    Selectable::Awake();
    // Built from the name at Awake, so a later rename does not show in it.
    onClick.SetOwnerDescription("Button '" + gameObject()->name + "'");
}

void Button::RegisterType(TypeBuilder<Button>& builder) {
    builder.Field("onClick", &Button::onClick);
}

}  // namespace engine
