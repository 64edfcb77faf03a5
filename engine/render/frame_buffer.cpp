/*
 * Stores colour and depth as flat row-by-row arrays and keeps the one buffer that matches the
 * screen. Resize decides the size of both arrays, and the pixel calls rely on it. Depth use is not
 * stored separately but read from whether the depth array is empty.
 */
#include "engine/render/frame_buffer.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine {

void FrameBuffer::Resize(int width, int height, bool withDepth) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        Log::Error("FrameBuffer: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSize) + "; the buffer stays empty");
        Release();
        return;
    }
    // An unchanged request keeps the old pixels, so callers wanting a blank image must still call
    // Clear.
    if (width == _width && height == _height && withDepth == hasDepth()) return;
    _width = width;
    _height = height;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    _color.assign(count, Color32(0, 0, 0, 0));
    if (withDepth)
        _depth.assign(count, kFarDepth);
    else
        _depth.clear();
}

void FrameBuffer::Release() {
    _width = 0;
    _height = 0;
    _color = {};
    _depth = {};
}

void FrameBuffer::Clear(Color32 color) {
    std::fill(_color.begin(), _color.end(), color);
}

void FrameBuffer::ClearDepth() {
    std::fill(_depth.begin(), _depth.end(), kFarDepth);
}

Color32 FrameBuffer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // Widened before multiplying; at width 100, pixel (3, 2) is element 203.
    return _color[static_cast<std::size_t>(y) * _width + x];
}

void FrameBuffer::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _color[static_cast<std::size_t>(y) * _width + x] = color;
}

// The hook is added once, on first use. A reset empties the buffer, and the next call finds the
// size differs and allocates again. Spans taken earlier do not survive that.
FrameBuffer& FrameBuffer::Screen() {
    static FrameBuffer screen;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { screen.Release(); });
    }
    if (screen.width() != engine::Screen::width() || screen.height() != engine::Screen::height())
        screen.Resize(engine::Screen::width(), engine::Screen::height(), true);
    return screen;
}

}  // namespace engine
