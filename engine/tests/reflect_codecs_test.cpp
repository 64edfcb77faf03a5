// Byte codecs: the byte stream, Base64, dashed hex, UTF-8 without a byte order mark, shortest float text.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/codecs.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The indexes checked below follow from the writes: the byte at 0, the name's length at 1, its 16
// letters at 2 to 17, the 16-bit word at 18 and 19, then the two length bytes of the long string.
// Adding a write or changing the name's length shifts them.
TEST(Codec, ByteStreamRoundTripsItsFields) {
    ByteWriter writer;
    writer.WriteByte(2);
    writer.WriteString("Game.Mover, game");
    writer.WriteUInt16(0xBEEF);
    writer.WriteString(std::string(300, 'x'));  // a length past one 7-bit group
    writer.WriteString("");

    const Bytes& bytes = writer.Bytes();
    EXPECT_EQ(bytes[1], 16);     // one-byte length
    EXPECT_EQ(bytes[18], 0xEF);  // little-endian: low byte first
    EXPECT_EQ(bytes[19], 0xBE);
    EXPECT_EQ(bytes[20], 0xAC);  // 300 = 0b10'0101100: low group with the top bit set...
    EXPECT_EQ(bytes[21], 0x02);  // ...then the rest

    ByteReader reader(bytes);
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    // The last string starts out non-empty so that reading a zero-length string must be seen to
    // overwrite it.
    std::string name, longText, empty = "unchanged";
    ASSERT_TRUE(reader.ReadByte(byte));
    ASSERT_TRUE(reader.ReadString(name));
    ASSERT_TRUE(reader.ReadUInt16(word));
    ASSERT_TRUE(reader.ReadString(longText));
    ASSERT_TRUE(reader.ReadString(empty));
    EXPECT_EQ(byte, 2);
    EXPECT_EQ(name, "Game.Mover, game");
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(longText, std::string(300, 'x'));
    EXPECT_EQ(empty, "");
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(reader.Failed());
}

// Each stream breaks the length prefix in its own way. The first promises five letters and holds
// two, and the second ends while the top bit still announces another group. Five 7-bit groups
// carry 35 bits, so a sixth group is never needed, and a fifth group of 0x7F sets bits above the
// 32nd.
TEST(Codec, ShortOrMalformedStreamsFailWithoutReadingPastTheEnd) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"string longer than the data", {5, 'a', 'b'}},
        {"length cut inside its groups", {0x80, 0x80}},
        {"length of six groups", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"length past 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"no data", {}},
    };
    for (const auto& c : cases) {
        ByteReader reader(c.bytes);
        std::string out = "unchanged";
        EXPECT_FALSE(reader.ReadString(out)) << c.name;
        // A failed read leaves the caller's string as it was, with no partial text in it.
        EXPECT_EQ(out, "unchanged") << c.name;
        EXPECT_TRUE(reader.Failed()) << c.name;
        EXPECT_FALSE(reader.Error().empty()) << c.name;
        std::uint8_t byte = 0;
        EXPECT_FALSE(reader.ReadByte(byte)) << c.name;  // a failed reader stays failed
    }
}

// One, two and three bytes cover both padding lengths and none. The last row reaches the two
// non-alphanumeric digits: 0xFB 0xFF starts with the six-bit groups 62 and 63, which are '+' and
// '/'.
TEST(Codec, Base64RoundTripsAndRefusesBadText) {
    const struct {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{'f'}, "Zg=="},
        {{'f', 'o'}, "Zm8="},
        {{'f', 'o', 'o'}, "Zm9v"},
        {{0xFB, 0xFF, 0x00, 0x3E}, "+/8APg=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        const auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
    // A line break between groups is skipped, so wrapped text decodes as one run.
    EXPECT_EQ(Base64Decode("Zm9v\nYmFy"), (Bytes{'f', 'o', 'o', 'b', 'a', 'r'}));
    // In order: padding one sign short, a digit after padding, a single digit (six bits, less than
    // a byte), a character outside the alphabet, and data after the padded end.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "Zg==Zm8="})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(Codec, DashedHexRoundTrips) {
    EXPECT_EQ(ToDashedHex(Bytes{0x01, 0xAB, 0x00}), "01-AB-00");
    EXPECT_EQ(ToDashedHex(Bytes{}), "");
    // Encoding writes capitals, but decoding takes either case.
    EXPECT_EQ(FromDashedHex("01-ab-00"), (Bytes{0x01, 0xAB, 0x00}));
    // Empty text is a valid encoding of no bytes, so the result holds an empty list rather than no
    // value.
    EXPECT_EQ(FromDashedHex(""), Bytes{});
    for (const char* bad : {"1", "01AB", "01-", "0G", "01-AB-", "01--AB"})
        EXPECT_FALSE(FromDashedHex(bad).has_value()) << bad;
}

TEST(Codec, Utf8IsWrittenWithoutAByteOrderMarkAndReadSafely) {
    const std::string text = "caf\xC3\xA9";
    EXPECT_EQ(EncodeUtf8("\xEF\xBB\xBF" + text), Bytes(text.begin(), text.end()));
    const Bytes withBom{0xEF, 0xBB, 0xBF, 'h', 'i'};
    EXPECT_EQ(DecodeUtf8(withBom), "hi");
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBFhi"), "hi");

    // Ill-formed input never passes through: truncated, overlong, surrogate, stray continuation.
    const Bytes bad{'a', 0xC3, 'b', 0xC0, 0xAF, 0xED, 0xA0, 0x80, 0x80};
    // C3 wants a continuation byte but meets 'b', C0 AF is '/' spelled in two bytes, ED A0 80 is
    // the surrogate D800, and the last 80 has no lead byte.
    const std::string decoded = DecodeUtf8(bad);
    EXPECT_TRUE(IsValidUtf8(decoded));
    // The lone C3 becomes the replacement character EF BF BD and the 'b' after it survives. The
    // literal is split because 'b' is a hex digit and would otherwise join the \xBD escape.
    // Searching backwards from position 0 makes this a starts-with test.
    EXPECT_EQ(decoded.rfind("a\xEF\xBF\xBD"
                            "b",
                            0),
              0u);
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_TRUE(IsValidUtf8(text));
}

// Whole numbers keep a decimal part and negative zero keeps its sign, so the text still reads as
// the same floating-point value.
TEST(Codec, FloatsGetTheirShortestText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {5.0f, "5.0"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {0.016666668f, "0.016666668"},
        {NAN, "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToShortestText(c.value), c.text);
    // Doubles need their own function: 0.1f widened to double is about 0.10000000149, so sharing
    // one path would print those extra digits for floats.
    EXPECT_EQ(DoubleToShortestText(0.1), "0.1");
    EXPECT_EQ(DoubleToShortestText(1.0 / 3.0), "0.3333333333333333");
}

}  // namespace
