#pragma once
// TextureUtility: textures made in code for development aids.

#include "engine/math/color.h"

namespace engine {
class Texture2D;
}

namespace TavikCommon {

class TextureUtility {
  public:
    /// A new textureWidth x textureWidth texture (four 8-bit channels, uploaded) holding a filled disc
    /// of `color` on transparent black, centred on the pixel corner (w/2, w/2); pixels whose corner lies
    /// exactly on the circle stay transparent. THE CALLER OWNS IT.
    static engine::Texture2D* CreateCircleTexture(int textureWidth, engine::Color32 color);
};

}  // namespace TavikCommon
