#pragma once
// Selectable: the base of the controls (button, toggle, slider, drop-down): whether it takes input, the
// visual state that follows from that and from the pointer (normal, pressed, selected, disabled), and
// the transition that shows the state: by default a cross-fade of the target graphic's tint to the
// state's colour of the colour block, alpha included, over the block's fade duration in unscaled time
// (so it completes while the game's time scale is 0). Subclasses may replace the transition.
//
// A control is interactable when its own flag is set and every canvas group above it allows
// interaction; a group change re-evaluates the state at once.

#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;
template <class T>
class TypeBuilder;

/// The colours of a control's states, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    /// Seconds (unscaled) of a state change's cross-fade.
    float fadeDuration = 0.1f;

    static void RegisterType(TypeBuilder<ColorBlock>& builder);
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    /// Numbers as data stores them.
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// What the colour tint fades; set from the graphic on the same object when the scene leaves it out.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// The own flag and every canvas group above.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return _state; }
    /// Makes it the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnCanvasGroupChanged() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Selectable>& builder);

  protected:
    /// Shows the state; `instant` skips the fade. The default is the colour tint.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// The colour block's colour for the state (before the multiplier).
    Color StateColor(SelectionState state) const;
    /// The state from the flags; transitions when it changed.
    void EvaluateAndTransitionToSelectionState(bool instant = false);

    bool _isPointerDown = false;
    bool _hasSelection = false;

  private:
    SelectionState ComputeState() const;

    bool _interactable = true;
    SelectionState _state = SelectionState::Normal;
};

}  // namespace engine
