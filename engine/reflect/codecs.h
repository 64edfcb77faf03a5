#pragma once
// Byte codecs shared by the stored records: a little byte stream (single bytes, 16-bit little-endian
// integers, strings prefixed by a 7-bit variable-length byte count), Base64, dashed hex ("01-AB") and
// UTF-8 without a byte order mark.
//
// Readers never throw: a short or malformed input makes the read fail, leaves the output untouched
// and keeps the reason for the caller to log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Appends to a growing byte buffer.
class ByteWriter {
  public:
    void WriteByte(std::uint8_t value);
    void WriteUInt16(std::uint16_t value);  ///< little-endian
    /// 7 bits per byte, lowest group first, the top bit set on every byte but the last.
    void WriteVarUInt(std::uint32_t value);
    /// The UTF-8 byte count as a variable-length integer, then the bytes.
    void WriteString(std::string_view utf8);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(_bytes); }

  private:
    std::vector<std::uint8_t> _bytes;
};

/// Reads from a byte span it does not own. After a failed read every further read fails too.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool ReadByte(std::uint8_t& out);
    bool ReadUInt16(std::uint16_t& out);
    /// Fails on more than five bytes or a value past 32 bits.
    bool ReadVarUInt(std::uint32_t& out);
    bool ReadString(std::string& out);
    bool ReadBytes(std::size_t count, std::vector<std::uint8_t>& out);

    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _bytes.size() - _position; }
    bool Failed() const { return !_error.empty(); }
    /// Why the first failed read failed; empty while none has.
    const std::string& Error() const { return _error; }

  private:
    bool Fail(std::string reason);

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _error;
};

/// Standard alphabet with '=' padding.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
/// Accepts white space between groups; none for a bad character, bad padding or a length that is not
/// a whole number of groups.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

/// Upper-case pairs joined by '-': {0x01, 0xAB} gives "01-AB"; no bytes give "".
std::string ToDashedHex(std::span<const std::uint8_t> bytes);
/// The reverse; either case; none for anything else.
std::optional<std::vector<std::uint8_t>> FromDashedHex(std::string_view text);

/// The text without a leading UTF-8 byte order mark.
std::string_view StripUtf8Bom(std::string_view text);
bool IsValidUtf8(std::string_view text);
/// Decodes bytes as UTF-8 text: a leading byte order mark is dropped and every ill-formed sequence
/// becomes U+FFFD, so the result is always valid UTF-8.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
/// The text's bytes, never with a byte order mark.
std::vector<std::uint8_t> EncodeUtf8(std::string_view text);

/// The shortest decimal text that reads back as the same float: 0.1f gives "0.1", 5.0f gives "5.0"
/// (a whole number keeps one decimal), 1e20f gives "1e+20"; "NaN", "Infinity", "-Infinity".
std::string FloatToShortestText(float value);
/// The same for doubles.
std::string DoubleToShortestText(double value);

}  // namespace engine
