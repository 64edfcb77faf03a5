/*
 * Describes render targets cheaply and allocates their pixels late. Create stores only a size and
 * depth, and buffer() allocates from them on first use or after a Release. One process-wide
 * reference names the active target, and an engine reset clears it.
 */
#include "engine/render/render_texture.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { active = nullptr; });
    }
    return active;
}
}  // namespace

RenderTexture* RenderTexture::Create(int width, int height, int depth) {
    auto* target = Object::Create<RenderTexture>();
    if (width < 1 || height < 1 || width > FrameBuffer::kMaxSize || height > FrameBuffer::kMaxSize) {
        Log::Error("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is outside 1.." + std::to_string(FrameBuffer::kMaxSize) + "; made a 1 x 1 target");
        // Both sides are replaced even when one is valid, so 0 x 512 becomes 1 x 1.
        width = height = 1;
    }
    target->_width = width;
    target->_height = height;
    target->_depthBits = depth;
    return target;
}

FrameBuffer& RenderTexture::buffer() {
    if (_buffer.empty()) _buffer.Resize(_width, _height, _depthBits > 0);
    return _buffer;
}

// Counts four bytes a pixel for colour and four for depth at any non-zero bit count: 256 x 256 at
// depth 24 gives 524288, or 0 while unallocated.
std::size_t RenderTexture::memorySize() const {
    if (_buffer.empty()) return 0;
    std::size_t pixels = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    return pixels * 4 + (_depthBits > 0 ? pixels * 4 : 0);
}

RenderTexture* RenderTexture::active() {
    return Active().Get();
}

void RenderTexture::SetActive(RenderTexture* target) {
    Active() = target;
}

void RenderTexture::OnObjectDestroyed() {
    _buffer.Release();
    Texture::OnObjectDestroyed();
}

}  // namespace engine
