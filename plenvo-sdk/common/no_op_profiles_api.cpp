/*
 * Serves one placeholder profile in which only the language can change. A change does not edit the
 * profile: it builds a new one and swaps the shared pointer under the mutex, so a caller that
 * holds the earlier profile keeps its old language.
 */
#include "plenvo-sdk/common/no_op_profiles_api.h"

#include "plenvo-sdk/common/pv_log.h"
#include "plenvo-sdk/common/worker_answer.h"

namespace Plenvo::Games::Player::Profiles {
namespace {

constexpr const char* kEditorPlayerId = "0";
constexpr const char* kEditorHandle = "NoOp_player";
constexpr const char* kEditorLanguage = "no-OP";

}  // namespace

NoOpProfilesApi::NoOpProfilesApi()
    : _editorCurrentProfile(
          std::make_shared<CurrentProfile>(kEditorPlayerId, kEditorHandle, kEditorLanguage)) {}

PlenvoResult<std::shared_ptr<CurrentProfile>> NoOpProfilesApi::GetCurrentProfile() {
    PvLog::Log("GetCurrentProfile");
    std::lock_guard lock(_mutex);
    return PlenvoResult<std::shared_ptr<CurrentProfile>>(_editorCurrentProfile);
}

engine::Task<PlenvoResult<std::string>> NoOpProfilesApi::SetPreferredLanguage(std::string preferredLanguage) {
    {
        // The enclosing block releases the lock before AnswerLanguage, whose worker takes the same
        // mutex.
        std::lock_guard lock(_mutex);
        _editorCurrentProfile = std::make_shared<CurrentProfile>(
            _editorCurrentProfile->PlayerID(), _editorCurrentProfile->Handle(), std::move(preferredLanguage));
    }
    PvLog::Log("SetPreferredLanguage");
    return AnswerLanguage();
}

engine::Task<PlenvoResult<std::string>> NoOpProfilesApi::ResetPreferredLanguage() {
    PvLog::Log("ResetPreferredLanguage");
    {
        std::lock_guard lock(_mutex);
        // Player id and handle are carried over, so after a change to "fr" only the language
        // returns to "no-OP".
        _editorCurrentProfile = std::make_shared<CurrentProfile>(
            _editorCurrentProfile->PlayerID(), _editorCurrentProfile->Handle(), kEditorLanguage);
    }
    return AnswerLanguage();
}

engine::Task<PlenvoResult<std::string>> NoOpProfilesApi::AnswerLanguage() {
    // The language is read when the worker runs, not when the call is made. The lambda holds
    // `this`, so the object must live until then.
    return AnswerOnWorker<PlenvoResult<std::string>>([this] {
        std::lock_guard lock(_mutex);
        return PlenvoResult<std::string>(_editorCurrentProfile->PreferredLanguage());
    });
}

}  // namespace Plenvo::Games::Player::Profiles
