#pragma once
// DrawDebugCursor: disc-shaped cursors drawn over the screen by the immediate-mode GUI, for development
// aids that simulate a pointer. Callers queue cursors during the frame; the GUI's repaint draws them and
// empties the queue, so a cursor queued after a repaint shows at the next one.

#include <array>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/gui/gui_pass.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {
class Texture2D;
}

namespace TavikCommon {

class DrawDebugCursor : public engine::Behaviour, public engine::IGUIClient {
  public:
    /// The most cursors between two repaints; further ones are ignored.
    static constexpr int CURSOR_LIMIT = 20;
    /// The disc texture's side in pixels.
    static constexpr int kTextureWidth = 256;

    /// Makes the disc texture, takes the smaller screen side as the size unit and joins the GUI pass.
    void Awake() override;
    void OnDestroy() override;

    /// Queues a cursor: position in screen pixels from the bottom left, size a fraction of the smaller
    /// screen side (taken at set-up); the screen height is read now.
    void Draw(engine::Vector2 position, engine::Color32 color, float size);

    /// On the repaint, draws each queued cursor stretched over its square, alpha-blended and tinted with
    /// its colour, and empties the queue; other events draw nothing.
    void OnGUI() override;

    int cursorCount() const { return _cursorCount; }
    /// The queued squares in GUI pixels (top-left origin) and their colours.
    std::span<const engine::Rect> cursorRects() const {
        return {_cursorRects.data(), static_cast<std::size_t>(_cursorCount)};
    }
    std::span<const engine::Color32> cursorColors() const {
        return {_cursorColors.data(), static_cast<std::size_t>(_cursorCount)};
    }
    engine::Texture2D* texture() const { return _texture.Get(); }

  private:
    engine::Ref<engine::Texture2D> _texture;
    std::array<engine::Color32, CURSOR_LIMIT> _cursorColors{};
    std::array<engine::Rect, CURSOR_LIMIT> _cursorRects{};
    int _cursorCount = 0;
    float _screenSizeFactor = 0.0f;
};

}  // namespace TavikCommon
