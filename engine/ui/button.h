#pragma once
// Button: a control that raises onClick when clicked. A click reaches it only while it is active,
// enabled and interactable under interactable canvas groups; invoking onClick from code bypasses every
// such check. OnPointerClick is the per-click hook (the event data carries the click count): a
// subclass overrides it to count or filter clicks and calls Press() for the ordinary click.

#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button : public Selectable, public IPointerClickHandler {
  public:
    using ButtonClickedEvent = UIEvent<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;

    static void RegisterType(TypeBuilder<Button>& builder);

  protected:
    /// The ordinary click: onClick, when the button may take input now.
    void Press();
};

}  // namespace engine
