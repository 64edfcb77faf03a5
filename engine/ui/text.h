#pragma once
// Text: a UI label. It holds what a label shows (string, font, size, style, alignment, colour);
// laying out and drawing the glyphs is the UI toolkit's business and not done here yet.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/ui/text_style.h"

namespace engine {

class Text : public Behaviour {
  public:
    /// None shows nothing until a font is given.
    Ref<Font> font;
    /// UTF-8.
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color{0.196f, 0.196f, 0.196f, 1.0f};
};

}  // namespace engine
