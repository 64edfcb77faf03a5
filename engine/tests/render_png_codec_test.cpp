// PNG decoding of files whose header claims more than their data holds.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {

/// PNG's chunk checksum (CRC-32 of the type and data).
std::uint32_t ChunkCrc(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
}

/// A PNG whose header chunk claims width x height 8-bit RGBA, followed by a few bytes of data.
std::vector<std::uint8_t> ClaimingPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    Append32(png, width);
    Append32(png, height);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) png.push_back(b);
    Append32(png, ChunkCrc(png, 12, png.size()));
    const std::size_t data = png.size() + 4;
    png.insert(png.end(), {0, 0, 0, 4, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0x60});
    Append32(png, ChunkCrc(png, data, png.size()));
    return png;
}

TEST(Png, AHeaderClaimingMorePixelsThanTheDataCanHoldIsRefusedBeforeAnyPixelMemory) {
    testkit::LogCapture log;
    log.ExpectError("cannot be held by");
    // 1 GiB of pixels claimed by 49 bytes: before, the pixels were taken and every missing row worked
    // through, seconds of work and more than a gigabyte for a corrupt texture.
    EXPECT_FALSE(PngCodec::Decode(ClaimingPng(16384, 16384)).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "a 16384 x 16384 image cannot be held by 49 bytes"), 1);
}

TEST(Png, AChunkClaimingMoreBytesThanTheFileHoldsIsRefusedBeforeTheDecoderTakesThem) {
    testkit::LogCapture log;
    log.ExpectError("more than the");
    const std::vector<Color32> pixels(4, Color32(10, 20, 30, 255));
    const std::vector<std::uint8_t> good = PngCodec::Encode(2, 2, pixels, true);
    ASSERT_GT(good.size(), 33u);
    // After the header chunk (signature 8, header 25): a text chunk that claims 256 MiB and holds 6 bytes.
    // The decoder took the whole claimed length in memory before reading a byte of it.
    std::vector<std::uint8_t> claiming(good.begin(), good.begin() + 33);
    claiming.insert(claiming.end(), {0x10, 0, 0, 0x12, 't', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0});
    claiming.insert(claiming.end(), good.begin() + 33, good.end());
    // The same claim with the file cut right after the chunk's type.
    std::vector<std::uint8_t> cut(claiming.begin(), claiming.begin() + 41);
    for (const auto* bytes : {&claiming, &cut}) {
        log.Clear();
        EXPECT_FALSE(PngCodec::Decode(*bytes).has_value());
        EXPECT_EQ(
            log.Count(LogLevel::Error, "chunk 'tEXt' at byte 33 claims 268435474 bytes, more than the " +
                                           std::to_string(bytes->size()) + "-byte file holds"),
            1);
    }
    log.Clear();
    const auto decoded = PngCodec::Decode(good);  // the walk over chunks passes a whole file
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels.size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Png, AnImageThatCompressesAsFarAsDeflateAllowsStillDecodes) {
    testkit::LogCapture log;
    const std::vector<Color32> black(1024 * 1024, Color32(0, 0, 0, 0));
    const auto encoded = PngCodec::Encode(1024, 1024, black, true);
    ASSERT_FALSE(encoded.empty());
    const auto decoded = PngCodec::Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels.size(), black.size());
}

}  // namespace
