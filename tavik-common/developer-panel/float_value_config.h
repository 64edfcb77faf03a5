#pragma once
// FloatValueConfig: one slider row of the developer panel: the slider, its name and its value.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace TavikCommon {

class FloatValueConfig : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> nameDisplay;
    engine::Ref<engine::Text> valueDisplay;
};

}  // namespace TavikCommon
