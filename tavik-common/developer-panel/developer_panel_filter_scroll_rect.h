#pragma once
// DeveloperPanelFilterScrollRect: the scrolling list of log filters, named by its content.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace TavikCommon {

class DeveloperPanelFilterScrollRect : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> content;
};

}  // namespace TavikCommon
