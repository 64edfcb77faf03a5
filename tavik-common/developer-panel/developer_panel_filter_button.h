#pragma once
// DeveloperPanelFilterButton: the button that folds the log filter list in and out.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace TavikCommon {

class DeveloperPanelFilterButton : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> filterListRect;

    /// Flips the list's object between shown and hidden; the control's own state is not used.
    void OnClick(bool active);
};

}  // namespace TavikCommon
