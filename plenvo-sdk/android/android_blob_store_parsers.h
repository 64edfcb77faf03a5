#pragma once
// AndroidBlobStoreParsers: the service's blob answers as blob records, and their log lines. The parsers
// run on the service's thread. Each blob's Base64 text is decoded once.
//
// The log lines keep the service SDK's shapes, but never carry a player's save: where the shapes had the
// Base64 text or the bytes, they carry the byte count and a short digest ("[12 bytes #9f1c02ab]"), the
// same for the same bytes, so a log still shows which copy was which.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/java_object.h"
#include "plenvo-sdk/android/android_java_converter.h"
#include "plenvo-sdk/api/blob_records.h"

namespace Plenvo::Games::Storage::Blobs {

class AndroidBlobStoreParsers {
  public:
    using JavaObject = platform::android::JavaObject;

    /// None for a null object; fails on a field missing or of the wrong kind, or Base64 that does not
    /// decode. Logs the container's text line with the tag.
    static Parsed<std::optional<BlobContainer>> ParseBlobContainer(const JavaObject& object,
                                                                   std::string_view infoTag);
    /// None for a null object; else "local" and "remote" (either may be null), then their log lines.
    static Parsed<std::optional<Conflict>> ParseConflict(const JavaObject& object);
    /// No bytes for an absent text; fails for text that is not Base64.
    static Parsed<std::optional<Bytes>> Base64DecodeToBytes(const std::optional<std::string>& text);

    // The data objects of the blob answers.
    /// An empty list for null data; the names in order.
    static Parsed<std::vector<std::string>> ParseBlobList(const JavaObject& data);
    static Parsed<WritePlayerBlobResult> ParseWrite(const JavaObject& data);
    static Parsed<DeletePlayerBlobResult> ParseDelete(const JavaObject& data);
    /// The conflict when there is one, else the container; neither: "Failed to parse ReadslotResult".
    static Parsed<ReadPlayerBlobResult> ParseRead(const JavaObject& data);

    /// "\n " + tag + "   : " for an empty or absent text; else "\n " + tag + ": (" + the text's length + ") "
    /// and the bytes' count and digest.
    static void LogBase64String(std::string_view infoTag, const std::optional<std::string>& text,
                                const std::optional<Bytes>& bytes);
    /// tag + " slotInfo null" for none; else "\n " + tag + ":: timestamp: " + the time stamp + ", (" + the
    /// length of the bytes' text + ") " and the bytes' count and digest.
    static void LogDecoded(std::string_view infoTag, const std::optional<BlobContainer>& container);
    /// "null" for no bytes; else the bytes as upper-case hex pairs joined by "-" ({1, 171}: "01-AB").
    static std::string BytesAsString(const std::optional<Bytes>& bytes);
    /// "[12 bytes #9f1c02ab]": the count and a 32-bit FNV-1a digest of the bytes.
    static std::string Digest(std::span<const std::uint8_t> bytes);

    static constexpr const char* kReadParseFailure = "Failed to parse ReadslotResult";
};

}  // namespace Plenvo::Games::Storage::Blobs
