/*
 * Hands each texture to RenderAssets tracking from the shared base constructor.
 */
#include "engine/render/texture.h"

#include "engine/render/render_assets.h"

namespace engine {

Texture::Texture() {
    RenderAssets::Track(this);
}

}  // namespace engine
