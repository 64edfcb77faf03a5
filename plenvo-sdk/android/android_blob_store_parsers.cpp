/*
 * Reads the service's Java answers field by field into the blob store's C++ results. Write, delete
 * and read answers share ConflictOf, which leads to ParseConflict and from there to
 * ParseBlobContainer for each side. The first failed read stops a parse and its error text is
 * passed up. Saves are logged only as sizes and digests.
 */
#include "plenvo-sdk/android/android_blob_store_parsers.h"

#include <cstdio>

#include "engine/reflect/codecs.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Storage::Blobs {

using platform::android::JavaObject;
using platform::android::Read;

// Null text is a success without bytes, while text that does not decode is a failure. The outer
// optional in Parsed tells whether parsing worked, the inner one whether there was anything to
// parse.
Parsed<std::optional<Bytes>> AndroidBlobStoreParsers::Base64DecodeToBytes(
    const std::optional<std::string>& text) {
    if (!text) return Parsed<std::optional<Bytes>>::Of(std::nullopt);
    std::optional<Bytes> bytes = engine::Base64Decode(*text);
    if (!bytes) return Parsed<std::optional<Bytes>>::Failed("base64String is not valid Base64");
    return Parsed<std::optional<Bytes>>::Of(std::move(bytes));
}

Parsed<std::optional<BlobContainer>> AndroidBlobStoreParsers::ParseBlobContainer(const JavaObject& object,
                                                                                 std::string_view infoTag) {
    using Result = Parsed<std::optional<BlobContainer>>;
    // A null container is a valid answer with nothing in it, and still gets its log line.
    if (object.IsNull()) {
        LogBase64String(infoTag, std::nullopt, std::nullopt);
        return Result::Of(std::nullopt);
    }
    Read<std::optional<std::string>> timestamp = object.GetText("serverSyncTimestamp");
    if (!timestamp) return Result::Failed(timestamp.error);
    Read<std::optional<std::string>> base64 = object.GetText("base64String");
    if (!base64) return Result::Failed(base64.error);
    Parsed<std::optional<Bytes>> bytes = Base64DecodeToBytes(base64.value);
    if (!bytes) return Result::Failed(bytes.error);
    // Logged before the bytes are moved into the container on the next line.
    LogBase64String(infoTag, base64.value, *bytes.value);
    // A null timestamp becomes an empty string.
    return Result::Of(BlobContainer(std::move(*bytes.value), timestamp.value.value_or("")));
}

// Either side may be null and the conflict is still returned, with that side empty. The local side
// is parsed completely before the remote one is read, so its error is the one reported if both are
// bad.
Parsed<std::optional<Conflict>> AndroidBlobStoreParsers::ParseConflict(const JavaObject& object) {
    using Result = Parsed<std::optional<Conflict>>;
    if (object.IsNull()) return Result::Of(std::nullopt);
    Read<JavaObject> localObject = object.GetObject("local");
    if (!localObject) return Result::Failed(localObject.error);
    Parsed<std::optional<BlobContainer>> local = ParseBlobContainer(localObject.value, "local_data");
    if (!local) return Result::Failed(local.error);
    Read<JavaObject> remoteObject = object.GetObject("remote");
    if (!remoteObject) return Result::Failed(remoteObject.error);
    Parsed<std::optional<BlobContainer>> remote = ParseBlobContainer(remoteObject.value, "remote_data");
    if (!remote) return Result::Failed(remote.error);
    Conflict conflict(std::move(*local.value), std::move(*remote.value));
    // Read back from the conflict, since the parsed sides have just been moved into it.
    LogDecoded("Local", conflict.Local());
    LogDecoded("Remote", conflict.Remote());
    return Result::Of(std::move(conflict));
}

Parsed<std::vector<std::string>> AndroidBlobStoreParsers::ParseBlobList(const JavaObject& data) {
    using Result = Parsed<std::vector<std::string>>;
    std::vector<std::string> names;
    // Null data gives an empty list, the same as a size of 0.
    if (!data.IsNull()) {
        Read<std::int32_t> size = data.CallInt("size");
        if (!size) return Result::Failed(size.error);
        for (std::int32_t i = 0; i < size.value; ++i) {
            Read<std::optional<std::string>> name =
                data.CallText("get", {platform::android::JavaValue::Int(i)});
            if (!name) return Result::Failed(name.error);
            // One null name fails the whole list, so callers never get a partial one.
            if (!name.value) return Result::Failed("blob name " + std::to_string(i) + " is null");
            names.push_back(std::move(*name.value));
        }
    }
    std::string line = "slotIds: ";
    // Every name is followed by a comma: "a" and "b" log as "slotIds: a, b, ".
    for (const std::string& name : names) line += name + ", ";
    PvLog::Log(line);
    return Result::Of(std::move(names));
}

namespace {

/// The "conflict" field of a write or delete answer; none when the data or the conflict is null.
Parsed<std::optional<Conflict>> ConflictOf(const JavaObject& data) {
    if (data.IsNull()) return Parsed<std::optional<Conflict>>::Of(std::nullopt);
    Read<JavaObject> conflict = data.GetObject("conflict");
    if (!conflict) return Parsed<std::optional<Conflict>>::Failed(conflict.error);
    return AndroidBlobStoreParsers::ParseConflict(conflict.value);
}

}  // namespace

Parsed<WritePlayerBlobResult> AndroidBlobStoreParsers::ParseWrite(const JavaObject& data) {
    // Null data counts as a write without a conflict, unlike in ParseRead, where it is an error.
    Parsed<std::optional<Conflict>> conflict = ConflictOf(data);
    if (!conflict) return Parsed<WritePlayerBlobResult>::Failed(conflict.error);
    return Parsed<WritePlayerBlobResult>::Of(WritePlayerBlobResult(std::move(*conflict.value)));
}

Parsed<DeletePlayerBlobResult> AndroidBlobStoreParsers::ParseDelete(const JavaObject& data) {
    // Follows the same rule as a write: no data means deleted without a conflict.
    Parsed<std::optional<Conflict>> conflict = ConflictOf(data);
    if (!conflict) return Parsed<DeletePlayerBlobResult>::Failed(conflict.error);
    return Parsed<DeletePlayerBlobResult>::Of(DeletePlayerBlobResult(std::move(*conflict.value)));
}

Parsed<ReadPlayerBlobResult> AndroidBlobStoreParsers::ParseRead(const JavaObject& data) {
    using Result = Parsed<ReadPlayerBlobResult>;
    // One error serves both null data and an answer with neither conflict nor container.
    const PlenvoError noResult(AndroidJavaConverter::kParseErrorCode, kReadParseFailure);
    if (data.IsNull()) return Result::FailedWith(noResult);
    // Both are parsed, and logged, even when there is a conflict.
    Parsed<std::optional<Conflict>> conflict = ConflictOf(data);
    if (!conflict) return Result::Failed(conflict.error);
    Read<JavaObject> containerObject = data.GetObject("blobContainer");
    if (!containerObject) return Result::Failed(containerObject.error);
    Parsed<std::optional<BlobContainer>> container =
        ParseBlobContainer(containerObject.value, "blob_container");
    // A container that cannot be parsed fails the read even when a good conflict was found.
    if (!container) return Result::Failed(container.error);
    // The conflict goes first, so a container sent along with it is dropped. One dereference
    // reaches the inner optional, which is the one to test: the outer one is set after any
    // successful parse. The second dereference reaches the conflict itself.
    if (*conflict.value) return Result::Of(ReadPlayerBlobResult(std::move(**conflict.value)));
    if (*container.value) return Result::Of(ReadPlayerBlobResult(std::move(**container.value)));
    return Result::FailedWith(noResult);
}

void AndroidBlobStoreParsers::LogBase64String(std::string_view infoTag,
                                              const std::optional<std::string>& text,
                                              const std::optional<Bytes>& bytes) {
    std::string line = "\n " + std::string(infoTag);
    // Absent and empty text log alike, with neither size nor digest.
    if (!text || text->empty()) {
        line += "   : ";
    } else {
        // The size counts Base64 characters and the digest covers the decoded bytes.
        // WritePlayerBlob logs the same pair, so a save can be matched between writing and
        // reading.
        line += ": (" + std::to_string(text->size()) + ") " +
                Digest(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>());
    }
    PvLog::Log(line);
}

void AndroidBlobStoreParsers::LogDecoded(std::string_view infoTag,
                                         const std::optional<BlobContainer>& container) {
    // A missing container is logged differently from one without bytes, which goes on to show a
    // length of 4.
    if (!container) {
        PvLog::Log(std::string(infoTag) + " slotInfo null");
        return;
    }
    const std::span<const std::uint8_t> bytes = container->Blob()
                                                    ? std::span<const std::uint8_t>(*container->Blob())
                                                    : std::span<const std::uint8_t>();
    // The length BytesAsString would give, without making that text.
    const std::size_t textLength = !container->Blob() ? 4 : bytes.empty() ? 0 : bytes.size() * 3 - 1;
    // Three bytes would print as three hex pairs with two dashes, 3 * 3 - 1 = 8 characters; "null"
    // accounts for the 4. Empty bytes are handled apart because the formula would wrap below zero
    // in an unsigned type.
    PvLog::Log("\n " + std::string(infoTag) + ":: timestamp: " + container->ServerSyncTimestamp() + ", (" +
               std::to_string(textLength) + ") " + Digest(bytes));
}

// Absent bytes give the word "null" and empty bytes go to the hex conversion, so the two stay
// distinct.
std::string AndroidBlobStoreParsers::BytesAsString(const std::optional<Bytes>& bytes) {
    if (!bytes) return "null";
    return engine::ToDashedHex(*bytes);
}

// A 32-bit FNV-1a hash, which xors each byte in before multiplying; the unsigned product wraps by
// design. It identifies a save in the log and is no cryptographic check. No bytes give "[0 bytes
// #811c9dc5]", the starting value.
std::string AndroidBlobStoreParsers::Digest(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    // Large enough for the longest case: a 20-digit size, 8 hex digits and the fixed text come to
    // 38 characters plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "[%zu bytes #%08x]", bytes.size(), hash);
    return text;
}

}  // namespace Plenvo::Games::Storage::Blobs
