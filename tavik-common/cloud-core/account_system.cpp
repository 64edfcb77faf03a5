#include "tavik-common/cloud-core/account_system.h"

#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/core/General/player_prefs_cross_platform.h"

namespace TavikCommon::Cloud::Account {

using Core::CloudConstant;
using Core::ResultCode;

ResultCode AccountSystem::UpdateAccountId(const std::string& account, std::string& previousAccount) {
    _accountId = account;
    previousAccount.clear();
    if (!engine::PlayerPrefs::HasKey(CloudConstant::DEFAULT_ACCOUNT_KEY))
        engine::PlayerPrefs::SetString(CloudConstant::DEFAULT_ACCOUNT_KEY, account);
    ResultCode result = ResultCode::Success;
    if (engine::PlayerPrefs::HasKey(CloudConstant::CURRENT_ACCOUNT_KEY)) {
        previousAccount = engine::PlayerPrefs::GetString(CloudConstant::CURRENT_ACCOUNT_KEY);
        result = ResultCode::SuccessWithConflict;
        if (previousAccount == account) {
            previousAccount.clear();
            result = ResultCode::Success;
        }
    }
    engine::PlayerPrefs::SetString(CloudConstant::CURRENT_ACCOUNT_KEY, account);
    return result;
}

void AccountSystem::InternalAuthenticateFinished(Core::AuthenticationResponseDelegate callback,
                                                 ResultCode resultCode,
                                                 Core::AuthenticationResponseData responseData) {
    if (!Core::ResultCodeUtils::IsSuccess(resultCode)) {
        if (callback) callback(resultCode, responseData);
        return;
    }
    std::string previous;
    const ResultCode result = UpdateAccountId(responseData.accountId, previous);
    responseData.previousAccountId = previous;
    responseData.platformResultCode = CloudConstant::AuthenticationStatusCode::OK;
    if (result == ResultCode::SuccessWithConflict) {
        // The previous account's preferences go to its own folder, and the flush that follows makes the new
        // account keys durable only after them.
        _cloudService->SavePreferences();
        if (auto* files = _cloudService->GetSystem<Core::CloudFileSystem>()) files->InitialisePath(true);
        // Without this the next save of the preferences would write the previous account's change tags and
        // active slot into the new account's file.
        if (auto* preferences = _cloudService->GetComponentData<Core::CloudPreferences>()) {
            preferences->ClearAll();
            _cloudService->LoadPreferences();
        }
        if (auto* storage = _cloudService->GetSystem<Sync::SyncFileOperationSystem>()) storage->Initialise();
        responseData.platformResultCode = CloudConstant::AuthenticationStatusCode::AccountSwitched;
    } else {
        // The keys reach the disk now: a device that forgot its first account would give the "Default"
        // folder, with that account's saves, to the next one.
        TavikCommon::PlayerPrefsCrossPlatform::Save();
    }
    if (callback) callback(result, responseData);
    if (_onAccountChanged) _onAccountChanged(previous, _accountId);
}

}  // namespace TavikCommon::Cloud::Account
