#pragma once
// PngCodec: 8-bit RGB and RGBA PNG encoding and decoding through libpng. Pixels are held bottom row
// first (as textures hold them); a PNG stores its top row first, so both directions flip the rows.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace engine {

/// Numbers as data stores them.
enum class PngCompression {
    /// libpng's default filtering and compression: the smallest files.
    Default = 0,
    /// The Sub filter and zlib's fastest run-length packing: many times faster, larger files (frame dumps).
    Fast = 1,
};

struct PngImage {
    int width = 0;
    int height = 0;
    /// Whether the file carried an alpha channel (or a transparency chunk).
    bool hasAlpha = false;
    /// width * height pixels, bottom row first; alpha is 255 when the file has none.
    std::vector<Color32> pixels;
};

class PngCodec {
  public:
    /// Larger sides are refused before any pixel memory is taken: a corrupt header can claim anything.
    static constexpr std::uint32_t kMaxDecodeSize = 16384;

    /// An RGB file when withAlpha is false (alpha dropped). Empty, with an error line, when the size
    /// does not match the pixels or libpng fails.
    /// Safe to call from worker threads.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> bottomUpPixels,
                                            bool withAlpha,
                                            PngCompression compression = PngCompression::Default);
    /// Nothing, with an error line naming the reason, for bytes that are not a readable PNG, or whose
    /// header claims an image larger than their data could hold (checked before any pixel memory).
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
