/*
 * Writes and reads integers, strings and byte blocks as a byte stream, and converts bytes and
 * numbers to and from text. The writer appends to one vector; the reader walks a span with a
 * single position and checks the bytes left before it touches them. The first failure stores a
 * reason, and that reason makes later reads return false at once, so a caller may chain reads and
 * check once at the end. Reads must follow the order of the writes, because nothing in the bytes
 * says what they are. The Base64 and hex decoders give no partial result, while decoding and
 * encoding UTF-8 replace bad bytes and go on.
 */
#include "engine/reflect/codecs.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kMaxVarUIntBytes = 5;  // 32 bits at 7 bits a byte
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Gives -1 outside the alphabet. That includes '=', so the decoder has to deal with padding before
// it calls this.
int Base64Index(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is ill-formed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // The cast matters where char is signed: a lead byte such as 0xE2 would otherwise be negative
    // and pass the ASCII test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only encode values under 0x80, which fit
    // in one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte under 0xA0 would encode a value below 0x800, an overlong form;
        // after 0xED one above 0x9F would land in the surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same idea at four bytes: 0xF0 needs 0x90 to reach 0x10000, and 0xF4 with 0x8F ends
        // at 0x10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below; a sequence cut off by the end of the text counts as
    // ill-formed.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

std::string SanitiseUtf8(std::string_view text) {
    text = StripUtf8Bom(text);
    std::string out;
    // Only a first guess: one bad byte grows into a three-byte replacement.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += kReplacementCharacter;
            // Steps over one byte only, so good text after a broken lead survives: E2 82 41 gives
            // two replacement characters and then 'A'.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace

void ByteWriter::WriteByte(std::uint8_t value) {
    _bytes.push_back(value);
}

void ByteWriter::WriteUInt16(std::uint16_t value) {
    _bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    _bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// 300 is written as AC 02: the low seven bits with the top bit set, then 300 >> 7 = 2. Zero still
// takes one byte.
void ByteWriter::WriteVarUInt(std::uint32_t value) {
    while (value >= 0x80) {
        _bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    _bytes.push_back(static_cast<std::uint8_t>(value));
}

// No terminator is written, and an empty string is a single zero byte.
void ByteWriter::WriteString(std::string_view utf8) {
    WriteVarUInt(static_cast<std::uint32_t>(utf8.size()));
    _bytes.insert(_bytes.end(), utf8.begin(), utf8.end());
}

// Writes no length, so the reader must learn the count for ReadBytes in some other way.
void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

// Returns false so that a read can return the call directly. The text doubles as the failed flag,
// and only the first reason is kept, with the position at that moment.
bool ByteReader::Fail(std::string reason) {
    if (_error.empty()) _error = std::move(reason) + " at byte " + std::to_string(_position);
    return false;
}

bool ByteReader::ReadByte(std::uint8_t& out) {
    if (Failed()) return false;
    if (Remaining() < 1) return Fail("unexpected end of data reading a byte");
    out = _bytes[_position++];
    return true;
}

bool ByteReader::ReadUInt16(std::uint16_t& out) {
    if (Failed()) return false;
    // Asks for both bytes before taking either, so a failure does not move the position.
    if (Remaining() < 2) return Fail("unexpected end of data reading a 16-bit integer");
    out = static_cast<std::uint16_t>(_bytes[_position] | (_bytes[_position + 1] << 8));
    _position += 2;
    return true;
}

bool ByteReader::ReadVarUInt(std::uint32_t& out) {
    if (Failed()) return false;
    // Five groups carry up to 35 bits; in 32 bits the excess would be lost before the range test
    // could see it.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kMaxVarUIntBytes; ++i) {
        if (Remaining() < 1) return Fail("unexpected end of data inside a variable-length integer");
        const std::uint8_t byte = _bytes[_position++];
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            // FF FF FF FF 0F is exactly the largest value; a last byte of 10 would add 2^32 and is
            // refused.
            if (value > UINT32_MAX) return Fail("variable-length integer past 32 bits");
            out = static_cast<std::uint32_t>(value);
            return true;
        }
    }
    return Fail("variable-length integer longer than 5 bytes");
}

bool ByteReader::ReadString(std::string& out) {
    std::uint32_t length = 0;
    if (!ReadVarUInt(length)) return false;
    // Compared before anything is allocated, so a corrupt length cannot ask for a huge string.
    if (length > Remaining())
        return Fail("string of " + std::to_string(length) + " bytes runs past the end of the data");
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _position), length);
    _position += length;
    return true;
}

bool ByteReader::ReadBytes(std::size_t count, std::vector<std::uint8_t>& out) {
    if (Failed()) return false;
    // Comparing with the bytes left, not adding count to the position, keeps a very large count
    // from wrapping round.
    if (count > Remaining())
        return Fail("unexpected end of data reading " + std::to_string(count) + " bytes");
    out.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_position),
               _bytes.begin() + static_cast<std::ptrdiff_t>(_position + count));
    _position += count;
    return true;
}

// Three bytes become four characters. The single byte 01 makes the group 0x010000, whose upper
// sextets are 0 and 16, giving "AQ==".
std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += n > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    // White space is already gone here. Text without its padding is refused, and empty text
    // decodes to no bytes.
    if (compact.size() % 4 != 0) return std::nullopt;

    std::vector<std::uint8_t> out;
    out.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        const bool last = i + 4 == compact.size();
        std::array<int, 4> v{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = compact[i + k];
            if (c == '=') {
                // Padding only closes the last group, and only its last one or two places.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                v[k] = 0;
            } else {
                // A character after padding, as in "AQ=A", is refused.
                if (padding > 0) return std::nullopt;
                v[k] = Base64Index(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        const std::uint32_t group = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        // Each '=' stands for one byte that was not there, so "AQ==" yields one byte and "AQI="
        // two.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

std::string ToDashedHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) out += '-';
        out += kHexDigits[bytes[i] >> 4];
        out += kHexDigits[bytes[i] & 0xF];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> FromDashedHex(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Needed because the length test below would refuse the empty text that ToDashedHex gives for
    // no bytes.
    if (text.empty()) return out;
    // n pairs take 3n - 1 characters, so "01-AB" passes with 5 + 1 = 6. The test also guarantees
    // that text[i + 1] exists in the loop.
    if ((text.size() + 1) % 3 != 0) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        if (i > 0 && text[i - 1] != '-') return std::nullopt;
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

// The result is a view into the caller's text and lives no longer than that.
std::string_view StripUtf8Bom(std::string_view text) {
    return text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    return SanitiseUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Cleans the text first, so ill-formed input comes out as different bytes from those passed in.
std::vector<std::uint8_t> EncodeUtf8(std::string_view text) {
    const std::string clean = SanitiseUtf8(text);
    return std::vector<std::uint8_t>(clean.begin(), clean.end());
}

namespace {

template <class F>
std::string ShortestText(F value) {
    // Handled before to_chars, which would write "nan" or "inf" and then gain a ".0" below.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    // Formats at the precision of F: 0.1f gives "0.1", but the same value widened to double would
    // give "0.10000000149011612". The buffer is ample, as the longest shortest form of a double
    // has 24 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // "5" becomes "5.0", while "1e+20" already has an exponent and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string FloatToShortestText(float value) {
    return ShortestText(value);
}
std::string DoubleToShortestText(double value) {
    return ShortestText(value);
}

}  // namespace engine
