#pragma once
// RectMask2D: clips the maskable graphics of its object and everything below it to its rectangle (the
// screen-aligned box around its corners). Nested masks clip to the overlap. Rays outside the clip do not
// hit the clipped graphics either.

#include "engine/math/rect.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectMask2D final : public UIBehaviour {
  public:
    /// The clip in screen pixels: the smallest box around the rectangle's world corners.
    Rect screenRect() const;
};

}  // namespace engine
