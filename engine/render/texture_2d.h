#pragma once
// Texture2D: a readable 2-D texture of 8-bit pixels. Pixel (0, 0) is the bottom-left; rows run
// upwards. RGB24 textures keep alpha at 1 whatever is written.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace engine {

/// Numbers as data stores them.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

class Texture2D final : public Texture {
  public:
    /// A side outside 1..kMaxSize logs an error and makes a 1 x 1 texture. Pixels start transparent
    /// black (opaque black for RGB24).
    static Texture2D* Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                             bool mipChain = true);

    TextureFormat format() const { return _format; }
    int mipmapCount() const { return _mipmapCount; }
    std::size_t memorySize() const override;

    /// Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Bottom row first.
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const { return _pixels; }
    /// Needs width * height pixels, bottom row first; another count logs an error and changes nothing.
    void SetPixels(std::span<const Color> pixels);
    void SetPixels32(std::span<const Color32> pixels);
    /// Kept for the callers' sake: pixels are always readable, so this only counts uploads.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const { return _applyCount; }

    /// Copies the source rectangle (pixels from the bottom-left) of the active render texture, or of the
    /// finished frame when none is active, to (destX, destY) here. Parts outside either buffer are
    /// skipped with an error line.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    /// The PNG file's bytes (RGB for RGB24, RGBA for RGBA32).
    std::vector<std::uint8_t> EncodeToPNG() const;
    /// Replaces size, format (RGBA32, or RGB24 for files without alpha) and pixels from PNG bytes.
    /// False, with an error line and the texture unchanged, for data that is not a readable PNG.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
    /// New size and format; the pixels are cleared. A side outside 1..kMaxSize logs an error and gives
    /// false.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    /// Bottom row first: the renderer and capture read them without copying.
    std::span<const Color32> pixels32() const { return _pixels; }

  private:
    void Allocate(int width, int height, TextureFormat format, bool mipChain);
    Color32 Stored(Color32 c) const {
        return _format == TextureFormat::RGB24 ? Color32(c.r, c.g, c.b, 255) : c;
    }

    TextureFormat _format = TextureFormat::RGBA32;
    int _mipmapCount = 1;
    int _applyCount = 0;
    std::vector<Color32> _pixels;
};

}  // namespace engine
