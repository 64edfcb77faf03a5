/*
 * Works out a control's visual state from its interactability, pressed flag and selection flag,
 * and shows it through DoStateTransition. The event handlers and SetInteractable change an input
 * and then re-evaluate, which starts a transition only if the state differs. Enabling and
 * disabling set the state directly and show it without a fade. Select only asks the event system;
 * the selection flag itself changes in OnSelect, OnDeselect and OnDisable.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void ColorBlock::RegisterType(TypeBuilder<ColorBlock>& builder) {
    builder.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    // _interactable is already false here, so any re-evaluation caused by losing the selection
    // gives Disabled at once.
    if (!value && _hasSelection)
        if (EventSystem* es = EventSystem::current();
            es != nullptr && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: a control both held and selected is Pressed, and turns
// Selected on release. Highlighted is never returned.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    return SelectionState::Normal;
}

// While inactive, the stored state is left alone; OnEnable computes it afresh. Passing instant
// forces a transition even when the state is unchanged.
void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActive()) return;
    const SelectionState state = ComputeState();
    if (state == _state && !instant) return;
    _state = state;
    DoStateTransition(state, instant);
}

Color Selectable::StateColor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            return colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
        case SelectionState::Normal:
            break;
    }
    return colors.normalColor;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) return;
    graphic->CrossFadeColor(StateColor(state) * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration,
                            true, true);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control isn't interactable, so one that becomes interactable while held
    // shows as Pressed.
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    if (!targetGraphic.WasSet()) targetGraphic = gameObject()->GetComponent<Graphic>();
}

// Shows the state without comparing it to the old one, since the graphic needs its tint even if
// the state is the same.
void Selectable::OnEnable() {
    _state = ComputeState();
    DoStateTransition(_state, true);
}

// Clearing both flags keeps a control disabled while held from coming back pressed.
void Selectable::OnDisable() {
    _isPointerDown = false;
    _hasSelection = false;
    _state = SelectionState::Normal;
    DoStateTransition(SelectionState::Normal, true);
}

// The interactable field binds to the private flag, not to SetInteractable, so writing the flag
// doesn't by itself re-evaluate the state.
void Selectable::RegisterType(TypeBuilder<Selectable>& builder) {
    builder.Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("interactable", &Selectable::_interactable)
        .Method("Select", &Selectable::Select)
        .Method("IsInteractable", &Selectable::IsInteractable);
}

}  // namespace engine
