#pragma once
// SetYOffsetFromSafeArea: moves its element down, once at start, by the display cut-out's height (or,
// without a cut-out, the safe area's bottom inset) from its authored distance below its anchor. The
// content's canvases draw one canvas unit per pixel, so pixels are used as they are.

#include "engine/core/behaviour.h"

class SetYOffsetFromSafeArea : public engine::Behaviour {
  public:
    void Start() override;
};
