#pragma once
// The objects the service answers with, built as the device's SDK builds them. Every request's answer
// has the field "error" (an object with "code" and "message", null on success) and the field "data"
// (the payload, null on failure or when there is none).

#include <memory>
#include <optional>
#include <string>

#include "platform/android/java_record.h"
#include "platform/plenvo/service_records.h"

namespace platform::plenvo::answers {

using android::JavaRecord;
using android::JavaValue;

std::shared_ptr<JavaRecord> Error(int code, std::string message);
std::shared_ptr<JavaRecord> Data(JavaValue data);
/// "serverSyncTimestamp" and "base64String" (null when there are no bytes).
std::shared_ptr<JavaRecord> BlobContainer(const StoredBlob& blob);
/// "local" and "remote", either null.
std::shared_ptr<JavaRecord> Conflict(const std::optional<StoredBlob>& local,
                                     const std::optional<StoredBlob>& remote);
/// The data of a write or delete: "conflict", null when none.
std::shared_ptr<JavaRecord> WriteResult(std::shared_ptr<JavaRecord> conflict);
std::shared_ptr<JavaRecord> DeleteResult(std::shared_ptr<JavaRecord> conflict);
/// The data of a read: "conflict" and "blobContainer", either null.
std::shared_ptr<JavaRecord> ReadResult(std::shared_ptr<JavaRecord> conflict,
                                       std::shared_ptr<JavaRecord> container);
/// The data of an access grant: "playerId".
std::shared_ptr<JavaRecord> PlayerAccessInfo(const std::string& playerId);
/// The profile object: "getPlayerId", "getHandle", "getPreferredLanguage", and "getLegacyGamerProfileId" and
/// "getLegacyGamerAccessToken", which answer with an answer object whose data is a text.
std::shared_ptr<JavaRecord> Profile(const ScriptedPlayer& player);
/// The crash configuration's fields.
std::shared_ptr<JavaRecord> CrashConfiguration(const CrashConfig& config);

}  // namespace platform::plenvo::answers
