#pragma once
// RenderTexture: a render target with its own colour and depth buffers, for a camera to draw into
// and for ReadPixels to read from while it is the active target.

#include "engine/render/frame_buffer.h"
#include "engine/render/texture.h"

namespace engine {

class RenderTexture final : public Texture {
  public:
    /// depth is the depth buffer's bits (0 for none, 16, 24 or 32). A size outside
    /// 1..FrameBuffer::kMaxSize logs an error and makes a 1 x 1 target.
    static RenderTexture* Create(int width, int height, int depth = 24);

    int depth() const { return _depthBits; }
    /// Whether the buffers are allocated; they are on first use and again after Release.
    bool IsCreated() const { return !_buffer.empty(); }
    /// Frees the buffers; the next use allocates them again, cleared.
    void Release() { _buffer.Release(); }
    std::size_t memorySize() const override;

    /// The buffers, allocated when needed.
    FrameBuffer& buffer();

    /// The target ReadPixels reads; null means the finished frame.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

  protected:
    void OnObjectDestroyed() override;

  private:
    int _depthBits = 24;
    FrameBuffer _buffer;
};

}  // namespace engine
