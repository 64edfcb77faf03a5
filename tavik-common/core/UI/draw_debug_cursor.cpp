/*
 * Draws debug cursors as tinted circles. Draw queues a colour and a rectangle, and OnGUI paints
 * the queue and empties it; Awake must run first, as it makes the texture and the size factor and
 * joins the GUI pass.
 */
#include "tavik-common/core/UI/draw_debug_cursor.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/render/texture_2d.h"
#include "tavik-common/core/UI/texture_utility.h"

namespace TavikCommon {

void DrawDebugCursor::Awake() {
    _texture = TextureUtility::CreateCircleTexture(kTextureWidth, engine::Color32(255, 255, 255, 255));
    _screenSizeFactor = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    engine::GUIPass::Add(*this, *this);
}

void DrawDebugCursor::OnDestroy() {
    engine::GUIPass::Remove(*this);
    if (engine::Texture2D* texture = _texture.Get()) engine::Object::Destroy(texture);
}

void DrawDebugCursor::Draw(engine::Vector2 position, engine::Color32 color, float size) {
    // When the queue is full, further cursors are dropped until a repaint empties it.
    if (_cursorCount > CURSOR_LIMIT - 1) return;
    const float s = _screenSizeFactor * size;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    _cursorColors[static_cast<std::size_t>(_cursorCount)] = color;
    // Flips y, since GUI rectangles count down from the top. With a factor of 1080, size 0.05,
    // screen height 1080 and position (100, 200), s is 54 and the corner is (73, 853).
    _cursorRects[static_cast<std::size_t>(_cursorCount)] =
        engine::Rect(position.x - s / 2.0f, screenHeight - position.y - s / 2.0f, s, s);
    ++_cursorCount;
}

void DrawDebugCursor::OnGUI() {
    // Other events must not reach the reset below, or cursors would be lost before being painted.
    if (engine::Event::current().type != engine::EventType::Repaint) return;
    for (int i = 0; i < _cursorCount; ++i) {
        const engine::Color32 c = _cursorColors[static_cast<std::size_t>(i)];
        const engine::Color tint(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        engine::GUI::DrawTexture(_cursorRects[static_cast<std::size_t>(i)], _texture.Get(),
                                 engine::ScaleMode::StretchToFill, true, 0.0f, tint, 0.0f, 0.0f);
    }
    _cursorCount = 0;
}

}  // namespace TavikCommon
