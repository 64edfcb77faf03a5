#pragma once
// GUIStyle and GUISkin: how the immediate-mode GUI's labels, text areas and buttons look. A style is a
// plain value: code copies the skin's style and changes what it needs, and the skin stays as it was.

#include <string>

#include "engine/math/color.h"
#include "engine/ui/text_style.h"

namespace engine {

/// Pixels added inside (padding) or outside (margin) a control's rectangle, per side.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

/// The look of one state of a control (normal, hovered, pressed...): here its text colour.
struct GUIStyleState {
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct GUIStyle {
    std::string name;
    GUIStyleState normal;
    /// 0 means the font's own size.
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    RectOffset margin;
    bool wordWrap = false;
    /// The font resource's name; empty for the skin's font.
    std::string font;
};

/// The styles the GUI's controls draw with unless given one.
struct GUISkin {
    GUIStyle label;
    GUIStyle textArea;
    GUIStyle button;

    /// The engine's own look: light-grey text, labels and buttons padded, text areas word-wrapped.
    static GUISkin Default();
};

}  // namespace engine
