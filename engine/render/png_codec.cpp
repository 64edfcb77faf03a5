#include "engine/render/png_codec.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

struct WriteError {
    std::string message;
};
void OnWriteError(png_structp png, png_const_charp message) {
    static_cast<WriteError*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}
void OnWriteWarning(png_structp, png_const_charp) {}

// The full write API, for what the simplified one cannot ask: the Sub filter turns runs of one colour
// into runs of zeros, which zlib's run-length strategy at its fastest level packs at memory speed.
std::vector<std::uint8_t> EncodeFast(int width, int height, const std::uint8_t* bottomUpRows, int channels) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    WriteError error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnWriteError, OnWriteWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        Log::Error("PNG encode failed: libpng could not start a write");
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::Error("PNG encode failed: " + error.message);
        return {};
    }
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 4);
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, 3);  // Z_RLE
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // The file's first row is the image's top: the buffer's last.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(bottomUpRows + static_cast<std::size_t>(height - 1 - y) * stride);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// Deflate never expands data more than about 1032 times (a 258-byte match in a few bits), so a file
/// smaller than its image's rows over this cannot hold them.
constexpr std::uint64_t kMaxDeflateRatio = 1033;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

/// The fewest bytes the image's rows take before compression (filter byte included), from the header
/// chunk that a PNG opens with; with no such chunk, as if each pixel were one bit.
std::uint64_t LeastRowBytes(std::span<const std::uint8_t> bytes, std::uint64_t width, std::uint64_t height) {
    std::uint64_t bitsPerPixel = 1;
    if (bytes.size() >= 26 && BigEndian32(bytes.data() + 8) == 13 &&
        std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const std::uint64_t depth = bytes[24];
        const std::uint8_t colorType = bytes[25];
        const std::uint64_t channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
        bitsPerPixel = std::max<std::uint64_t>(1, depth * channels);
    }
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

/// The first chunk whose stated length runs past the end of the file, if any. The decoder takes a chunk's
/// whole stated length in memory before reading it, so 66 bytes claiming a 2 GB text chunk cost 2 GB;
/// such a file is corrupt whatever the chunk holds.
std::optional<std::string> ChunkPastTheEnd(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;  // past the signature
    while (bytes.size() - at >= 8) {
        const std::uint64_t length = BigEndian32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        if (length > bytes.size() - at - 8) {
            std::string name;
            for (int i = 0; i < 4; ++i) {
                const char c = static_cast<char>(type[i]);
                name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
            }
            return "chunk '" + name + "' at byte " + std::to_string(at) + " claims " +
                   std::to_string(length) + " bytes";
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 8 + static_cast<std::size_t>(length);
        if (bytes.size() - at < 4) break;  // the checksum is cut off: the decoder reports that
        at += 4;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, std::span<const Color32> bottomUpPixels,
                                           bool withAlpha, PngCompression compression) {
    if (width < 1 || height < 1 ||
        bottomUpPixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Error("PNG encode: " + std::to_string(bottomUpPixels.size()) + " pixels do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " image");
        return {};
    }
    static_assert(sizeof(Color32) == 4, "Color32 must be packed RGBA bytes");
    std::vector<std::uint8_t> rgb;
    const void* source = bottomUpPixels.data();
    int channels = 4;
    if (!withAlpha) {
        channels = 3;
        rgb.resize(bottomUpPixels.size() * 3);
        for (std::size_t i = 0; i < bottomUpPixels.size(); ++i) {
            rgb[i * 3 + 0] = bottomUpPixels[i].r;
            rgb[i * 3 + 1] = bottomUpPixels[i].g;
            rgb[i * 3 + 2] = bottomUpPixels[i].b;
        }
        source = rgb.data();
    }

    if (compression == PngCompression::Fast)
        return EncodeFast(width, height, static_cast<const std::uint8_t*>(source), channels);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride tells libpng the buffer starts with the bottom row.
    const png_int_32 stride = -static_cast<png_int_32>(width * channels);

    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source, stride, nullptr) == 0) {
        Log::Error(std::string("PNG encode failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, source, stride, nullptr) == 0) {
        Log::Error(std::string("PNG encode failed: ") + image.message);
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<PngImage> PngCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Log::Error("PNG decode: the data (" + std::to_string(bytes.size()) + " bytes) is not a PNG file");
        return std::nullopt;
    }
    if (const auto overrun = ChunkPastTheEnd(bytes)) {
        Log::Error("PNG decode: " + *overrun + ", more than the " + std::to_string(bytes.size()) +
                   "-byte file holds; the file is corrupt");
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        Log::Error(std::string("PNG decode failed: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    PngImage result;
    // begin_read reports the file's own format, transparency chunks included.
    result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (image.width < 1 || image.height < 1 || image.width > kMaxDecodeSize ||
        image.height > kMaxDecodeSize) {
        Log::Error("PNG decode: a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " image is larger than " + std::to_string(kMaxDecodeSize) + " pixels a side");
        png_image_free(&image);
        return std::nullopt;
    }
    // A corrupt header can claim an image its data cannot fill, and the pixels are taken (and the missing
    // rows worked through) before the data runs out: refuse what cannot fit in the file.
    if (static_cast<std::uint64_t>(bytes.size()) * kMaxDeflateRatio <
        LeastRowBytes(bytes, image.width, image.height)) {
        Log::Error("PNG decode: a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " image cannot be held by " + std::to_string(bytes.size()) +
                   " bytes; the file is corrupt");
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    const png_int_32 stride = -static_cast<png_int_32>(result.width * 4);
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), stride, nullptr) == 0) {
        Log::Error(std::string("PNG decode failed: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
