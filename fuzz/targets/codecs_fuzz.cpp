// Byte codecs and type and method references: the first byte picks the reader, the rest is its input.
//   0  the byte stream, read as the next bytes say (a byte, a 16-bit integer, a variable-length
//      integer, a string, a run of bytes); every value written again reads back the same
//   1  Base64           2  dashed hex        3  UTF-8 decoding
//   4  a stored type reference (SerializableType's byte form), written again it reads the same type
//   5  the same from the field layer's list of numbers (four bytes each, little-endian)
//   6  a stored method reference: a type reference, then a name up to a zero byte, then parameter
//      type references, looked up again the way a load does

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/codecs.h"
#include "fuzz/support/fuzz_support.h"
#include "game/foundation/util/serializable_method_info.h"
#include "game/foundation/util/serializable_type.h"

namespace {

using namespace engine;
using Bytes = std::span<const std::uint8_t>;

/// One value read from a stream: what kind it was and its value as text.
struct Read {
    std::uint8_t op = 0;
    std::string value;
};

/// Reads one value of the kind `op` names; false when the read failed.
bool ReadOne(ByteReader& reader, std::uint8_t op, Read& out) {
    out.op = op;
    switch (op % 5) {
        case 0: {
            std::uint8_t v = 0;
            if (!reader.ReadByte(v)) return false;
            out.value = std::to_string(v);
            return true;
        }
        case 1: {
            std::uint16_t v = 0;
            if (!reader.ReadUInt16(v)) return false;
            out.value = std::to_string(v);
            return true;
        }
        case 2: {
            std::uint32_t v = 0;
            if (!reader.ReadVarUInt(v)) return false;
            out.value = std::to_string(v);
            return true;
        }
        case 3:
            return reader.ReadString(out.value);
        default: {
            std::vector<std::uint8_t> run;
            if (!reader.ReadBytes(op / 5, run)) return false;
            out.value.assign(run.begin(), run.end());
            return true;
        }
    }
}

void WriteOne(ByteWriter& writer, const Read& read) {
    switch (read.op % 5) {
        case 0:
            writer.WriteByte(static_cast<std::uint8_t>(std::stoul(read.value)));
            break;
        case 1:
            writer.WriteUInt16(static_cast<std::uint16_t>(std::stoul(read.value)));
            break;
        case 2:
            writer.WriteVarUInt(static_cast<std::uint32_t>(std::stoul(read.value)));
            break;
        case 3:
            writer.WriteString(read.value);
            break;
        default:
            writer.WriteBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(read.value.data()), read.value.size()));
            break;
    }
}

void ByteStream(Bytes input) {
    // Each value is preceded by a byte saying what to read.
    ByteReader reader(input);
    std::vector<Read> reads;
    while (reader.Remaining() > 0) {
        std::uint8_t op = 0;
        reader.ReadByte(op);
        Read read;
        if (!ReadOne(reader, op, read)) break;
        reads.push_back(std::move(read));
    }
    if (reader.Failed()) {
        if (reader.Error().empty()) fuzz::Violated("a failed read gives no reason");
        std::uint8_t more = 0;
        if (reader.ReadByte(more)) fuzz::Violated("a read after a failed one succeeded");
    }
    // Every value read, written again, reads back the same.
    ByteWriter writer;
    for (const Read& read : reads) WriteOne(writer, read);
    ByteReader again(writer.Bytes());
    for (const Read& read : reads) {
        Read back;
        if (!ReadOne(again, read.op, back) || back.value != read.value)
            fuzz::Violated("a written value does not read back: " + again.Error());
    }
    if (again.Remaining() != 0) fuzz::Violated("a written stream holds more than was written");
}

void Base64(std::string_view text) {
    const auto decoded = Base64Decode(text);
    if (!decoded) return;
    const std::string encoded = Base64Encode(*decoded);
    if (Base64Decode(encoded) != decoded) fuzz::Violated("Base64 does not round-trip");
}

void DashedHex(std::string_view text) {
    const auto decoded = FromDashedHex(text);
    if (!decoded) return;
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (ToDashedHex(*decoded) != upper) fuzz::Violated("dashed hex does not round-trip");
}

void Utf8(Bytes bytes) {
    const std::string text = DecodeUtf8(bytes);
    if (!IsValidUtf8(text)) fuzz::Violated("decoded UTF-8 is not valid UTF-8");
    // Valid text is written as it is, but for a leading byte order mark (a second one, after the one
    // decoding dropped, is text).
    const auto encoded = EncodeUtf8(text);
    if (std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()) != StripUtf8Bom(text))
        fuzz::Violated("valid UTF-8 changed when encoded");
}

void CheckTypeRoundTrip(const SerializableType::ReadResult& result) {
    if (!result.ok()) {
        if (result.type != nullptr) fuzz::Violated("a failed type read gives a type");
        return;
    }
    const auto stored = SerializableType::ToData(result.type);
    const auto again = SerializableType::FromData(stored);
    if (!again.ok() || again.type != result.type) fuzz::Violated("a stored type reads back as another");
}

void TypeReference(Bytes bytes) {
    ByteReader reader(bytes);
    CheckTypeRoundTrip(SerializableType::Read(reader));
}

void TypeData(Bytes bytes) {
    std::vector<std::int32_t> stored(bytes.size() / 4);
    for (std::size_t i = 0; i < stored.size(); ++i) std::memcpy(&stored[i], bytes.data() + i * 4, 4);
    CheckTypeRoundTrip(SerializableType::FromData(stored));
}

void MethodReference(Bytes bytes) {
    ByteReader reader(bytes);
    SerializableMethodInfo method;
    SerializableType declaring;
    declaring.type = SerializableType::Read(reader).type;
    method.type = declaring;
    std::uint8_t c = 0;
    while (reader.ReadByte(c) && c != 0) method.methodName += static_cast<char>(c);
    if (reader.ReadByte(c)) method.flags = c;
    while (!reader.Failed() && reader.Remaining() > 0) {
        const auto parameter = SerializableType::Read(reader);
        if (!parameter.ok()) break;
        if (!method.parameters) method.parameters.emplace();
        method.parameters->emplace_back(parameter.type);
    }
    method.OnAfterDeserialize();
    if (method.methodInfo == nullptr) return;
    // What was found is stored again and found again.
    SerializableMethodInfo stored(method.methodInfo);
    stored.OnBeforeSerialize();
    SerializableMethodInfo loaded;
    loaded.type = stored.type;
    loaded.methodName = stored.methodName;
    loaded.parameters = stored.parameters;
    loaded.flags = stored.flags;
    if (loaded.type) loaded.type->OnAfterDeserialize();
    if (loaded.parameters)
        for (SerializableType& parameter : *loaded.parameters) parameter.OnAfterDeserialize();
    loaded.OnAfterDeserialize();
    if (loaded.methodInfo != method.methodInfo)
        fuzz::Violated("a stored method reference finds another method");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Bytes rest(data + 1, size - 1);
    const std::string_view text = fuzz::AsText(rest.data(), rest.size());
    switch (data[0] % 7) {
        case 0:
            ByteStream(rest);
            break;
        case 1:
            Base64(text);
            break;
        case 2:
            DashedHex(text);
            break;
        case 3:
            Utf8(rest);
            break;
        case 4:
            TypeReference(rest);
            break;
        case 5:
            TypeData(rest);
            break;
        case 6:
            MethodReference(rest);
            break;
    }
    return 0;
}
