#pragma once
// SerializableType: a reference to a registered type that field serialisation can store, kept as a
// byte string. Only types in the type registry can be named, so stored data reaches nothing else.
//
// Byte form of one reference (recursive; no header or length around the whole):
//   tag    1 byte: 255 no type (nothing follows); 0 a type that is not generic; 1..254 a closed generic
//          with that many arguments
//   name   the type's qualified name ("full name, module"; for a generic, its definition's) as a
//          7-bit variable-length byte count, lowest group first, then the UTF-8 bytes
//   args   tag-many references in this same form, in argument order
//
// Reading stored bytes never trusts them: a name longer than kMaxNameBytes, nesting deeper than
// kMaxNestingDepth, truncated data and unknown names are errors with a message, never a crash.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/codecs.h"
#include "engine/reflect/serialization_callback_receiver.h"
#include "engine/reflect/type_info.h"

class SerializableType : public engine::ISerializationCallbackReceiver {
  public:
    static constexpr std::uint8_t kNoTypeTag = 255;
    /// Far above any registered qualified name; a longer prefix means the bytes are corrupt.
    static constexpr std::uint32_t kMaxNameBytes = 1024;
    /// Generic arguments nested deeper than this mean the bytes are corrupt (and would exhaust the stack).
    static constexpr int kMaxNestingDepth = 32;

    struct ReadResult {
        const engine::TypeInfo* type = nullptr;  ///< none for the no-type tag or a failed read
        std::string error;                       ///< why the read failed; empty when it did not
        bool ok() const { return error.empty(); }
    };

    /// The live type; not stored. Valid until the type registry is reset.
    const engine::TypeInfo* type = nullptr;
    /// The stored form of `type`, one byte value (0..255) per element: the field layer has no byte
    /// kind. Empty until the first store.
    std::vector<std::int32_t> data;

    SerializableType() = default;
    explicit SerializableType(const engine::TypeInfo* aType) : type(aType) {}

    /// Appends the byte form of aType (none allowed).
    static void Write(engine::ByteWriter& aWriter, const engine::TypeInfo* aType);
    /// Reads one reference from the reader's position.
    static ReadResult Read(engine::ByteReader& aReader);

    /// The byte form of a type, as `data` holds it.
    static std::vector<std::int32_t> ToData(const engine::TypeInfo* aType);
    /// Reads `data`; elements outside 0..255 are an error like any other corrupt data.
    static ReadResult FromData(std::span<const std::int32_t> stored);

    /// data = the byte form of type.
    void OnBeforeSerialize() override;
    /// type = the type read from data; on an error, type keeps its value and the error is logged.
    void OnAfterDeserialize() override;
};
