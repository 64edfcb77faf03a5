#pragma once
// TextMesh: text shown in the 3-D world. The glyphs are drawn by the renderer on the same object,
// whose material is the font's; building the glyph mesh is not done here yet.

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/ui/text_style.h"

namespace engine {

class Renderer;

class TextMesh : public Component {
  public:
    Ref<Font> font;
    /// UTF-8.
    std::string text;
    /// 0 takes the font's own size.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    /// World units per font point.
    float characterSize = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// The renderer on the same object that draws the text, or null.
    Renderer* renderer() const;
};

}  // namespace engine
