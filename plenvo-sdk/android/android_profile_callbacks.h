#pragma once
// The result callbacks of the profile and access answers.

#include <map>
#include <string>

#include "plenvo-sdk/android/android_data_callback.h"

namespace Plenvo::Games {

namespace callback_names {
inline constexpr char kLanguage[] = "AndroidLanguageCallback";
inline constexpr char kGetProfiles[] = "AndroidGetProfilesCallback";
inline constexpr char kRequestPlayerAccessInfo[] = "AndroidRequestPlayerAccessInfoCallback";
inline constexpr char kPlayerAuthorizationCode[] = "AndroidPlayerAuthorizationCodeCallback";
}  // namespace callback_names

/// The language the service reports back: the data object's text.
using AndroidLanguageCallback =
    AndroidDataCallback<std::string, AndroidJavaConverter::ToText, callback_names::kLanguage>;
/// A map from key to ProfileResult.
using AndroidGetProfilesCallback =
    AndroidDataCallback<std::map<std::string, AndroidJavaConverter::ProfileResult>,
                        AndroidJavaConverter::ToProfilesResult, callback_names::kGetProfiles>;
/// The player id of an access grant.
using AndroidRequestPlayerAccessInfoCallback =
    AndroidDataCallback<Player::Access::PlayerAccessInfo, AndroidJavaConverter::ToPlayerAccessInfo,
                        callback_names::kRequestPlayerAccessInfo>;
/// The data object's text.
using AndroidPlayerAuthorizationCodeCallback =
    AndroidDataCallback<std::string, AndroidJavaConverter::ToText, callback_names::kPlayerAuthorizationCode>;

}  // namespace Plenvo::Games
