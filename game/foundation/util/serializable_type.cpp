/*
 * Converts a registered type to bytes and back, so that a stored field can name it. Write and
 * ReadAt are mirror images that recurse through generic arguments, and a change to one needs the
 * same change in the other. The serialisation notices sit on top: ToData widens the bytes to
 * integers before a save, and FromData narrows them and resolves the names after a load. Read
 * failures travel up as a result with an error text, which is logged only in OnAfterDeserialize.
 */
#include "game/foundation/util/serializable_type.h"

#include "engine/reflect/type_registry.h"
#include "tavik-common/core/Console/d.h"

namespace {

using Result = SerializableType::ReadResult;

Result Failure(std::string error) {
    return {nullptr, std::move(error)};
}

Result Unreadable(const engine::ByteReader& reader) {
    return Failure("Type data cannot be read: " + reader.Error());
}

Result ReadAt(engine::ByteReader& reader, int depth) {
    // The outermost type is at depth 0. The limit keeps corrupt data from driving the recursion
    // without end.
    if (depth > SerializableType::kMaxNestingDepth)
        return Failure("Type data nests generic arguments deeper than " +
                       std::to_string(SerializableType::kMaxNestingDepth) + " levels");
    std::uint8_t tag = 0;
    if (!reader.ReadByte(tag)) return Unreadable(reader);
    if (tag == SerializableType::kNoTypeTag) return {};

    // The length is checked before the string is read, so a corrupt prefix cannot ask for a huge name.
    engine::ByteReader lengthProbe = reader;
    std::uint32_t length = 0;
    // The probe is a copy, so reading the length from it leaves reader in front of the prefix,
    // where ReadString has to start.
    if (!lengthProbe.ReadVarUInt(length)) return Unreadable(lengthProbe);
    if (length > SerializableType::kMaxNameBytes)
        return Failure("Type data holds a name of " + std::to_string(length) + " bytes, more than " +
                       std::to_string(SerializableType::kMaxNameBytes));
    std::string name;
    if (!reader.ReadString(name)) return Unreadable(reader);

    const engine::TypeInfo* resolved = engine::TypeRegistry::Find(name);
    if (resolved == nullptr) return Failure("Can't find type; '" + name + "'");
    // Tag 0 means no arguments follow, so the named type is the answer even when it is a generic
    // definition.
    if (tag == 0 || !resolved->IsGenericDefinition()) return {resolved, {}};

    std::vector<const engine::TypeInfo*> arguments;
    arguments.reserve(tag);
    for (int i = 0; i < tag; ++i) {
        // Arguments follow one another with no separators, so each must be read completely before
        // the next one starts; the first failure ends the whole read.
        Result argument = ReadAt(reader, depth + 1);
        if (!argument.ok()) return argument;
        arguments.push_back(argument.type);
    }
    if (const engine::TypeInfo* closed = engine::TypeRegistry::CloseGeneric(*resolved, arguments))
        return {closed, {}};
    std::string over;
    // Builds the quoted list for the error text, such as 'A', 'none'; an argument stored as no
    // type has a null pointer here.
    for (const engine::TypeInfo* argument : arguments)
        over += (over.empty() ? "'" : ", '") + (argument != nullptr ? argument->FullName() : "none") + "'";
    return Failure("Can't find type; '" + name + "' closed over " + over + " is not registered");
}

}  // namespace

// Layout: a tag byte with the argument count, the qualified name, then each argument in the same
// form. A definition closed over two plain types becomes 2, the definition's name, then 0 and a
// name for each; no type is the single byte kNoTypeTag.
void SerializableType::Write(engine::ByteWriter& aWriter, const engine::TypeInfo* aType) {
    if (aType == nullptr) {
        aWriter.WriteByte(kNoTypeTag);
        return;
    }
    if (!aType->IsGeneric()) {
        aWriter.WriteByte(0);
        aWriter.WriteString(aType->QualifiedName());
        return;
    }
    const auto arguments = aType->GenericArguments();
    if (arguments.size() >= kNoTypeTag) {
        // The tag byte cannot count them; a truncated count would misread everything after it.
        D::Error("SerializableType", "The type", aType->FullName(), "has",
                 static_cast<std::int64_t>(arguments.size()),
                 "generic arguments, more than its stored form can count; it is stored as no type.");
        aWriter.WriteByte(kNoTypeTag);
        return;
    }
    aWriter.WriteByte(static_cast<std::uint8_t>(arguments.size()));
    aWriter.WriteString(aType->GenericDefinition()->QualifiedName());
    for (const engine::TypeInfo* argument : arguments) Write(aWriter, argument);
}

SerializableType::ReadResult SerializableType::Read(engine::ByteReader& aReader) {
    return ReadAt(aReader, 0);
}

std::vector<std::int32_t> SerializableType::ToData(const engine::TypeInfo* aType) {
    engine::ByteWriter writer;
    Write(writer, aType);
    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    return std::vector<std::int32_t>(bytes.begin(), bytes.end());
}

SerializableType::ReadResult SerializableType::FromData(std::span<const std::int32_t> stored) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Checked before the cast, which would otherwise wrap 256 to 0 and read as a valid tag.
        if (stored[i] < 0 || stored[i] > 255)
            return Failure("Type data holds " + std::to_string(stored[i]) + " at position " +
                           std::to_string(i) + ", which is not a byte");
        bytes.push_back(static_cast<std::uint8_t>(stored[i]));
    }
    engine::ByteReader reader(bytes);
    return Read(reader);
}

void SerializableType::OnBeforeSerialize() {
    data = ToData(type);
}

void SerializableType::OnAfterDeserialize() {
    ReadResult result = FromData(data);
    if (!result.ok()) {
        // On failure type keeps the value it had before the load. Empty data ends here too, since
        // even no type is stored as one byte.
        D::Error("SerializableType", result.error);
        return;
    }
    type = result.type;
}
