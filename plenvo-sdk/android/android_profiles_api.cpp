/*
 * Reads the current profile synchronously through the bridge and starts the two language changes
 * as requests whose answers come later. GetCurrentProfile narrows the answer step by step: bridge
 * failure, service error, unreadable answer, missing data, then the three texts, and it builds a
 * profile only when each step passes. The two legacy values are not read at that point; the
 * profile carries delegates that ask the Java object when called. All calls go through one static
 * handle, which the constructor must set or leave null for a later lookup.
 */
#include "plenvo-sdk/android/android_profiles_api.h"

#include "platform/android/android_bridge.h"
#include "platform/android/java_object.h"
#include "plenvo-sdk/android/android_java_converter.h"
#include "plenvo-sdk/android/android_profile_callbacks.h"
#include "plenvo-sdk/common/current_profile_impl.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Player::Profiles {
namespace {

using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::Read;
using CurrentProfileResult = PlenvoResult<std::shared_ptr<CurrentProfile>>;

// Built on first use. Constructing another AndroidProfilesApi replaces the handle for the earlier
// ones too.
ServiceSdkRef& Handle() {
    static ServiceSdkRef handle;
    return handle;
}

/// The answer object of a synchronous call, or why there is none.
Read<JavaObject> AnswerOf(const JavaObject& target, const char* method) {
    return JavaObject::AsObject(target.Call(method), method);
}

/// A legacy value: the text of the answer's data object.
PlenvoResult<std::string> LegacyValue(const JavaObject& profile, const char* method) {
    // Two layers can fail here. If the call itself fails, the bridge's detail goes to the log and
    // the caller gets only kBridgeErrorCode with a general message; an answer that did arrive is
    // left to toPlenvoResult.
    Read<JavaObject> answer = AnswerOf(profile, method);
    if (!answer) {
        PvLog::Error(std::string("SdkBridge: ") + method + " failed: " + answer.error);
        return PlenvoResult<std::string>(AndroidJavaConverter::kBridgeErrorCode,
                                         std::string("The call ") + method + " failed");
    }
    return AndroidJavaConverter::toPlenvoResult<std::string>(answer.value, AndroidJavaConverter::ToText,
                                                             method);
}

}  // namespace

AndroidProfilesApi::AndroidProfilesApi(platform::android::ObjectHandle serviceSdk) {
    // A null handle is accepted: Get() then asks AndroidSdk::pvgSdk() on use.
    Handle().Set(serviceSdk);
}

platform::android::ObjectHandle AndroidProfilesApi::pvgSdk() {
    return Handle().Get();
}

CurrentProfileResult AndroidProfilesApi::GetCurrentProfile() {
    PvLog::Log("GetCurrentProfile");
    Read<JavaObject> answer = AnswerOf(JavaObject::Borrow(pvgSdk()), "getCurrentProfile");
    if (!answer) {
        PvLog::Error("SdkBridge: getCurrentProfile failed: " + answer.error);
        return CurrentProfileResult(AndroidJavaConverter::kBridgeErrorCode,
                                    "The call getCurrentProfile failed");
    }
    std::string why;
    // ReadError has two ways to stop the read: a returned error is the service's own and is passed
    // on, while a filled why means the answer could not be read. Both are ruled out before data is
    // touched.
    if (std::optional<PlenvoError> error = AndroidJavaConverter::ReadError(answer.value, why))
        return CurrentProfileResult(*error);
    if (!why.empty())
        return AndroidJavaConverter::Unreadable<std::shared_ptr<CurrentProfile>>("getCurrentProfile", why);
    Read<JavaObject> data = answer.value.GetObject("data");
    // A read that worked but gave null has no error text of its own, hence "no profile".
    if (!data || data.value.IsNull())
        return AndroidJavaConverter::Unreadable<std::shared_ptr<CurrentProfile>>(
            "getCurrentProfile", data ? "no profile" : data.error);
    Read<std::optional<std::string>> id = data.value.CallText("getPlayerId");
    Read<std::optional<std::string>> handle = data.value.CallText("getHandle");
    Read<std::optional<std::string>> language = data.value.CallText("getPreferredLanguage");
    // Only a failed read stops here, and the first one in the order id, handle, language is
    // reported. A text that was read but is absent passes and becomes empty below: id "p1", no
    // handle and language "en" give a profile of "p1", "" and "en".
    if (!id || !handle || !language)
        return AndroidJavaConverter::Unreadable<std::shared_ptr<CurrentProfile>>("getCurrentProfile",
                                                                                 !id       ? id.error
                                                                                 : !handle ? handle.error
                                                                                           : language.error);
    const std::string playerId = id.value.value_or("");
    PvLog::Log("GetCurrentProfile result is ID=" + PvLog::IdDigest(playerId) +
               ", handle=" + handle.value.value_or("") + ", language=" + language.value.value_or(""));

    // The delegates keep the profile object for as long as the profile lives.
    auto profile = std::make_shared<JavaObject>(std::move(data.value));
    // Both delegates share one JavaObject, moved out of data, so data must not be read from here
    // on. Nothing is cached: each call of a delegate asks Java again.
    LegacyGamerProfileID gpid = [profile] {
        PlenvoResult<std::string> legacy = LegacyValue(*profile, "getLegacyGamerProfileId");
        if (!legacy.Error()) PvLog::Log("legacyGamerProfileId=" + PvLog::IdDigest(legacy.Data()));
        return legacy;
    };
    LegacyGamerAccessToken token = [profile] { return LegacyValue(*profile, "getLegacyGamerAccessToken"); };
    return CurrentProfileResult(std::shared_ptr<CurrentProfile>(
        std::make_shared<CurrentProfileImpl>(playerId, handle.value.value_or(""), language.value.value_or(""),
                                             std::move(gpid), std::move(token))));
}

engine::Task<PlenvoResult<std::string>> AndroidProfilesApi::SetPreferredLanguage(
    std::string preferredLanguage) {
    PvLog::Log("SetPreferredLanguage");
    // SendRequest appends the callback's proxy, so the Java method receives the text first and the
    // callback second.
    return SendRequest<AndroidLanguageCallback>(pvgSdk(), "setPreferredLanguage",
                                                {JavaValue::Text(std::move(preferredLanguage))});
}

engine::Task<PlenvoResult<std::string>> AndroidProfilesApi::ResetPreferredLanguage() {
    PvLog::Log("ResetPreferredLanguage");
    return SendRequest<AndroidLanguageCallback>(pvgSdk(), "resetPreferredLanguage", {});
}

}  // namespace Plenvo::Games::Player::Profiles
