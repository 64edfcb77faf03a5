#pragma once
// Toggle: an on/off control. A click flips it; onValueChanged tells the new state whenever it changes
// (not when it is set to what it already is). The graphic (a check mark) shows while it is on.

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class TypeBuilder;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    using ToggleEvent = UIEvent<bool>;
    ToggleEvent onValueChanged;
    /// Shown while on (faded in and out over 0.1 s of unscaled time).
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;

    static void RegisterType(TypeBuilder<Toggle>& builder);

  private:
    void Set(bool value, bool notify);
    void ShowGraphic(bool instant);

    bool _isOn = true;
};

}  // namespace engine
