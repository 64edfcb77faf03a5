/*
 * Builds the Java-side objects that requests, the player profile and the crash configuration are
 * answered with. A payload builder such as ReadResult or PlayerAccessInfo makes the inner record,
 * Data wraps it as a success, and Error makes the failure form of the same PvResult class. Absent
 * parts are set to an empty JavaValue instead of being left out, so a reader finds the field
 * either way. The functions keep no state between calls.
 */
#include "platform/plenvo/service_answers.h"

#include "engine/reflect/codecs.h"
#include "platform/android/java_string.h"

namespace platform::plenvo::answers {
namespace {

constexpr const char* kPackage = "com.plenvo.games.sdk.";

// The short name may carry a sub-package: "storage.BlobConflict" becomes
// "com.plenvo.games.sdk.storage.BlobConflict".
std::shared_ptr<JavaRecord> Make(const char* shortName) {
    return std::make_shared<JavaRecord>(std::string(kPackage) + shortName);
}

// Converts the record to the base class pointer first, so that callers can pass any JavaRecord
// without casting.
JavaValue ObjectOrNull(std::shared_ptr<JavaRecord> record) {
    return JavaValue::Object(std::shared_ptr<android::AndroidObject>(std::move(record)));
}

}  // namespace

// The code and message sit in a PvError of their own inside the PvResult; a non-empty "error"
// field is what marks the failure.
std::shared_ptr<JavaRecord> Error(int code, std::string message) {
    auto error = Make("PvError");
    error->Set("code", JavaValue::Int(code)).Set("message", JavaValue::Text(std::move(message)));
    auto answer = Make("PvResult");
    answer->Set("error", ObjectOrNull(error)).Set("data", JavaValue());
    return answer;
}

// An empty value is a valid payload here: the answer then has neither error nor data and still
// means success.
std::shared_ptr<JavaRecord> Data(JavaValue data) {
    auto answer = Make("PvResult");
    answer->Set("error", JavaValue()).Set("data", std::move(data));
    return answer;
}

std::shared_ptr<JavaRecord> BlobContainer(const StoredBlob& blob) {
    auto container = Make("storage.BlobContainer");
    container->Set("serverSyncTimestamp", JavaValue::Text(blob.serverSyncTimestamp));
    // A blob without bytes gets an empty value, not an empty text, so the reader has to handle
    // null before it decodes Base64.
    container->Set("base64String",
                   blob.bytes.empty() ? JavaValue() : JavaValue::Text(engine::Base64Encode(blob.bytes)));
    return container;
}

// Each side is independent: a conflict with a local copy and no remote one has a container in
// "local" and null in "remote".
std::shared_ptr<JavaRecord> Conflict(const std::optional<StoredBlob>& local,
                                     const std::optional<StoredBlob>& remote) {
    auto conflict = Make("storage.BlobConflict");
    conflict->Set("local", local ? ObjectOrNull(BlobContainer(*local)) : JavaValue());
    conflict->Set("remote", remote ? ObjectOrNull(BlobContainer(*remote)) : JavaValue());
    return conflict;
}

std::shared_ptr<JavaRecord> WriteResult(std::shared_ptr<JavaRecord> conflict) {
    auto result = Make("storage.WriteBlobResult");
    // The pointer is tested before it is moved from, so the move cannot affect the choice.
    result->Set("conflict", conflict ? ObjectOrNull(std::move(conflict)) : JavaValue());
    return result;
}

// Same shape as WriteResult but under its own class name, which is why the two are not one
// function.
std::shared_ptr<JavaRecord> DeleteResult(std::shared_ptr<JavaRecord> conflict) {
    auto result = Make("storage.DeleteBlobResult");
    result->Set("conflict", conflict ? ObjectOrNull(std::move(conflict)) : JavaValue());
    return result;
}

// Conflict and container are set separately; passing neither yields a record with both fields
// null.
std::shared_ptr<JavaRecord> ReadResult(std::shared_ptr<JavaRecord> conflict,
                                       std::shared_ptr<JavaRecord> container) {
    auto result = Make("storage.ReadBlobResult");
    result->Set("conflict", conflict ? ObjectOrNull(std::move(conflict)) : JavaValue());
    result->Set("blobContainer", container ? ObjectOrNull(std::move(container)) : JavaValue());
    return result;
}

std::shared_ptr<JavaRecord> PlayerAccessInfo(const std::string& playerId) {
    auto info = Make("player.PlayerAccessInfo");
    info->Set("playerId", JavaValue::Text(playerId));
    return info;
}

// Three values are plain getters, while the two legacy ones are methods that wrap their text in a
// Data answer, so a caller must unwrap "data" to reach it.
std::shared_ptr<JavaRecord> Profile(const ScriptedPlayer& player) {
    auto profile = Make("player.PlenvoProfile");
    profile->SetGetter("getPlayerId", JavaValue::Text(player.playerId));
    profile->SetGetter("getHandle", JavaValue::Text(player.handle));
    profile->SetGetter("getPreferredLanguage", JavaValue::Text(player.preferredLanguage));
    // Each call answers a fresh answer object, as the device makes one per call.
    const std::string legacyId = player.legacyGamerProfileId;
    // Captures its own copy of the text, because the profile may outlive the player this function
    // was given by reference.
    profile->SetMethod("getLegacyGamerProfileId", [legacyId](std::span<const JavaValue>) {
        return android::CallResult::Ok(
            ObjectOrNull(Data(JavaValue::Object(std::make_shared<android::JavaString>(legacyId)))));
    });
    const std::string token = player.legacyGamerAccessToken;
    profile->SetMethod("getLegacyGamerAccessToken", [token](std::span<const JavaValue>) {
        return android::CallResult::Ok(
            ObjectOrNull(Data(JavaValue::Object(std::make_shared<android::JavaString>(token)))));
    });
    return profile;
}

// The record is filled from the configuration as it is at this call; to report a later change, a
// new record has to be built.
std::shared_ptr<JavaRecord> CrashConfiguration(const CrashConfig& config) {
    auto record = Make("crash.CrashReporterConfig");
    record->Set("projectId", JavaValue::Text(config.projectId))
        .Set("playerId", JavaValue::Text(config.playerId))
        .Set("applicationId", JavaValue::Text(config.applicationId))
        .Set("applicationVersion", JavaValue::Text(config.applicationVersion))
        .Set("applicationBuildVersion", JavaValue::Text(config.applicationBuildVersion))
        .Set("deviceModel", JavaValue::Text(config.deviceModel))
        .Set("deviceOSVersion", JavaValue::Text(config.deviceOSVersion))
        .Set("applicationIsInForeground", JavaValue::Bool(config.applicationIsInForeground));
    return record;
}

}  // namespace platform::plenvo::answers
