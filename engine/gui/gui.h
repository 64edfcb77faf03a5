#pragma once
// GUI: the engine's immediate-mode GUI. Components that take part implement IGUIClient and join the
// GUIPass; each pass sends them a layout event, a mouse-up event when presses were scripted, and a
// repaint event. Controls called during the repaint are recorded as draw commands in call order, which
// tools and tests read through drawCommands() and the render system draws over the frame (textures
// only; labels and buttons are recorded, not drawn). Rectangles are GUI pixels from the top left of
// the screen. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/gui/gui_style.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine {

class Texture;

enum class EventType { MouseDown, MouseUp, Layout, Repaint };

/// The event the GUI pass is sending; Layout outside a pass.
class Event {
  public:
    static const Event& current();
    EventType type = EventType::Layout;
};

/// How DrawTexture fits the image into its rectangle.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

enum class GUIDrawKind { Texture, Label, Button, Box };

/// One control as the repaint drew it. `rect` is in screen GUI pixels (areas applied).
struct GUIDrawCommand {
    GUIDrawKind kind = GUIDrawKind::Texture;
    Rect rect;
    Ref<Texture> texture;
    /// The texture's tint (each channel multiplies the texel), or the text colour.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool alphaBlend = true;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    float borderWidth = 0.0f;
    std::string text;
    GUIStyle style;
};

class GUI {
  public:
    /// The skin's styles are copied by code that wants its own; the engine's default after a reset.
    static GUISkin& skin();
    /// Tints every control drawn without an explicit colour; white after a reset.
    static Color color();
    static void SetColor(Color colour);

    /// Draws the texture into the rectangle. Recorded only during a repaint; a null texture draws nothing.
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode = ScaleMode::StretchToFill,
                            bool alphaBlend = true);
    /// As above, tinted with `colour` instead of color(); borderWidth 0 fills the rectangle.
    static void DrawTexture(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend,
                            float imageAspect, Color colour, float borderWidth, float borderRadius);
    static void Label(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text, const GUIStyle& style);
    static void Box(Rect position, std::string_view text);
    /// True during the mouse-up event that a scripted press of this label reached (each press once).
    static bool Button(Rect position, std::string_view text);
    static bool Button(Rect position, std::string_view text, const GUIStyle& style);

    /// Controls inside are placed relative to the area's top left. Areas nest; EndArea without a
    /// BeginArea logs an error.
    static void BeginArea(Rect screenRect);
    static void EndArea();

    /// Presses the button labelled `text` at the next pass (the mouse-up event). A press that no button
    /// took by the end of that pass is dropped with a warning.
    static void SimulatePress(std::string_view text);

    /// What the latest repaint drew, in call order.
    static const std::vector<GUIDrawCommand>& drawCommands();
    /// Forgets the commands, presses, areas, colour and skin.
    static void Clear();
};

}  // namespace engine
