/*
 * Copies the screen buffer's current pixels into a new texture, which nothing here keeps or
 * destroys afterwards, or encodes them as a PNG and writes that to a path.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture_2d.h"

namespace engine {

Texture2D* ScreenCapture::CaptureScreenshotAsTexture() {
    const FrameBuffer& screen = FrameBuffer::Screen();
    Texture2D* texture = Texture2D::Create(screen.width(), screen.height(), TextureFormat::RGBA32, false);
    texture->name = "Screenshot";
    texture->SetPixels32(screen.color());
    return texture;
}

bool ScreenCapture::SavePNG(const std::string& path) {
    const FrameBuffer& screen = FrameBuffer::Screen();
    std::vector<std::uint8_t> png = PngCodec::Encode(screen.width(), screen.height(), screen.color(), false);
    // An empty result means encoding failed; returning before the write leaves a file already at
    // that path untouched.
    if (png.empty()) {
        Log::Error("ScreenCapture::SavePNG: the frame could not be encoded; '" + path + "' not written");
        return false;
    }
    return File::WriteAllBytes(path, png);
}

}  // namespace engine
