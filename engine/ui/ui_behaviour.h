#pragma once
// UIBehaviour: the base of the UI toolkit's components (graphics, controls, layout, masks). It adds the
// toolkit's own notices to a behaviour; the toolkit sends them to every enabled UIBehaviour of the
// object concerned, so game components that fit themselves to the UI derive from it too.

#include "engine/core/behaviour.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
  public:
    /// Enabled and on an active object: the toolkit's test for taking part in drawing and events.
    bool IsActive() const { return isActiveAndEnabled(); }

    /// The object's rectangle changed size or position against its pivot. Runs in the call that caused
    /// the change (a setter, a canvas update, a screen size change).
    virtual void OnRectTransformDimensionsChange() {}
    /// A canvas group on this object or an ancestor changed its alpha, interactable or raycast flag.
    virtual void OnCanvasGroupChanged() {}

    /// The rect transform of the object; null when it has none.
    RectTransform* rectTransform() const;
};

}  // namespace engine
