/*
 * Keeps a texture's pixels in one CPU array, row after row from the bottom. Create, Reinitialize
 * and LoadImage set size, format and mip count through Allocate, which also sizes the array, so
 * the other methods can index it as y * width + x. Pixels written singly, in bulk or copied from a
 * frame pass through Stored, which reads the current format to keep RGB24 opaque.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {
bool ValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= Texture::kMaxSize && height <= Texture::kMaxSize;
}

// Halves the longer side, rounding down, until it reaches 1, and counts the base as a level: 256 x
// 64 gives 9 levels, 5 x 3 gives 3 (5, 2, 1).
int MipmapCount(int width, int height, bool mipChain) {
    if (!mipChain) return 1;
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}
}  // namespace

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    auto* texture = Object::Create<Texture2D>();
    if (!ValidSize(width, height)) {
        Log::Error("Texture2D: size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSize) + "; made a 1 x 1 texture");
        // The caller still gets a usable texture, with the requested format, instead of null.
        width = height = 1;
    }
    texture->Allocate(width, height, format, mipChain);
    return texture;
}

void Texture2D::Allocate(int width, int height, TextureFormat format, bool mipChain) {
    _width = width;
    _height = height;
    _format = format;
    _mipmapCount = MipmapCount(width, height, mipChain);
    // The format must already be set here, since Stored reads it to choose the cleared alpha. The
    // product is taken in size_t, and assign overwrites old pixels even when the size stays the
    // same.
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   Stored(Color32(0, 0, 0, 0)));
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    // Checked before Allocate so that a refused size leaves the old pixels and format in place.
    if (!ValidSize(width, height)) {
        Log::Error("Texture2D::Reinitialize: size " + std::to_string(width) + " x " + std::to_string(height) +
                       " is outside 1.." + std::to_string(kMaxSize),
                   this);
        return false;
    }
    Allocate(width, height, format, mipChain);
    return true;
}

std::size_t Texture2D::memorySize() const {
    // Counted from the format and the base level, as the array holds no smaller mip levels; their
    // share is only an estimate. A 64 x 64 RGBA32 texture with mips reports 16384 + 5461 = 21845
    // bytes.
    std::size_t bytesPerPixel = _format == TextureFormat::RGB24 ? 3 : 4;
    std::size_t base = _pixels.size() * bytesPerPixel;
    // A full mip chain adds a third.
    return _mipmapCount > 1 ? base + base / 3 : base;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    return Color(_pixels[static_cast<std::size_t>(y) * _width + x]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Unlike GetPixel, which clamps, a write outside is dropped without a message, so it cannot
    // smear onto the edge pixels.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = Stored(static_cast<Color32>(color));
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(_pixels.size());
    for (Color32 p : _pixels) out.emplace_back(p);
    return out;
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    // Only the total count is compared, so a 2 x 8 block passes for a 4 x 4 texture and is laid
    // out in rows of 4.
    if (pixels.size() != _pixels.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(pixels.size()) + " pixels for a " +
                       std::to_string(_width) + " x " + std::to_string(_height) + " texture; nothing set",
                   this);
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Stored(static_cast<Color32>(pixels[i]));
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != _pixels.size()) {
        Log::Error("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
                       std::to_string(_width) + " x " + std::to_string(_height) + " texture; nothing set",
                   this);
        return;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = Stored(pixels[i]);
}

// Both arguments are ignored: no mip levels are rebuilt and the pixels stay readable.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    ++_applyCount;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps) {
    RenderTexture* active = RenderTexture::active();
    const FrameBuffer& from = active != nullptr ? active->buffer() : FrameBuffer::Screen();
    const int sx = Mathf::FloorToInt(source.x);
    const int sy = Mathf::FloorToInt(source.y);
    const int w = Mathf::FloorToInt(source.width);
    const int h = Mathf::FloorToInt(source.height);
    // Gathered over the whole copy so that a clipped rectangle logs one error, not one per pixel.
    // A zero or negative width or height runs no loop and logs nothing.
    bool clipped = false;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int fx = sx + col, fy = sy + row, tx = destX + col, ty = destY + row;
            // Source and destination are tested for each pixel, so the part that fits both is
            // still copied at its proper offset.
            if (fx < 0 || fy < 0 || fx >= from.width() || fy >= from.height() || tx < 0 || ty < 0 ||
                tx >= _width || ty >= _height) {
                clipped = true;
                continue;
            }
            _pixels[static_cast<std::size_t>(ty) * _width + tx] = Stored(from.GetPixel(fx, fy));
        }
    }
    if (clipped)
        Log::Error("Texture2D::ReadPixels: part of the " + std::to_string(w) + " x " + std::to_string(h) +
                       " rectangle lies outside the " + std::to_string(from.width()) + " x " +
                       std::to_string(from.height()) + " source or the " + std::to_string(_width) + " x " +
                       std::to_string(_height) + " texture; that part was skipped",
                   this);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // The last argument asks for an alpha channel, which RGB24 leaves out.
    return PngCodec::Encode(_width, _height, _pixels, _format == TextureFormat::RGBA32);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    // Decoding finishes before any member changes, which is what keeps the old texture intact on
    // failure.
    std::optional<PngImage> image = PngCodec::Decode(data);
    if (!image) {
        Log::Error("Texture2D::LoadImage: '" + name + "' keeps its old pixels", this);
        return false;
    }
    // The mip count is read before Allocate replaces it: a texture with more than one level gets a
    // full chain for the new size.
    Allocate(image->width, image->height, image->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24,
             _mipmapCount > 1);
    // Takes over the decoded pixels in place of the cleared ones from Allocate, without copying
    // them.
    _pixels = std::move(image->pixels);
    return true;
}

}  // namespace engine
