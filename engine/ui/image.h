#pragma once
// Image: a UI graphic showing a sprite. Only what the game sets on images is held here; drawing is
// the UI toolkit's business and not done here yet.

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Image : public Behaviour {
  public:
    Ref<Sprite> sprite;
    /// Shown in place of sprite while set; none shows sprite.
    Ref<Sprite> overrideSprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool preserveAspect = false;
    bool raycastTarget = true;

    /// What the image shows: overrideSprite when live, else sprite (null when neither is).
    Sprite* activeSprite() const { return overrideSprite ? overrideSprite.Get() : sprite.Get(); }
};

}  // namespace engine
