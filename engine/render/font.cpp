/*
 * Creates named font objects; the constructor registers each one with RenderAssets, whichever way
 * it is made.
 */
#include "engine/render/font.h"

#include <string>

#include "engine/render/material.h"
#include "engine/render/render_assets.h"

namespace engine {

Font::Font() {
    RenderAssets::Track(this);
}

Font* Font::Create(std::string_view name) {
    auto* font = Object::Create<Font>();
    font->name = std::string(name);
    return font;
}

}  // namespace engine
