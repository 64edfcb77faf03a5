/*
 * Forwards player access operations to methods of the service's Java SDK object. The two button
 * calls share CallWithActivity, which fetches the current activity and reports failures only to
 * the log. RequestPlayerAccess instead returns a task whose result arrives through a callback.
 */
#include "plenvo-sdk/android/android_access_api.h"

#include "platform/android/android_player.h"
#include "platform/android/java_object.h"
#include "plenvo-sdk/android/android_profile_callbacks.h"
#include "plenvo-sdk/common/pv_log.h"
#include "plenvo-sdk/common/tavik_main_thread.h"

namespace Plenvo::Games::Player::Access {

using platform::android::JavaObject;
using platform::android::JavaValue;

void AndroidAccessApi::ShowPlenvoAccessButton() {
    PvLog::Log("Android ShowPlenvoAccessButton");
    CallWithActivity("showPlenvoAccessButton");
}

void AndroidAccessApi::HidePlenvoAccessButton() {
    PvLog::Log("Android HidePlenvoAccessButton");
    CallWithActivity("hidePlenvoAccessButton");
}

void AndroidAccessApi::CallWithActivity(const char* method) {
    // Read anew for each call, because Android can destroy and recreate an activity.
    platform::android::Read<JavaObject> activity = JavaObject::GetStaticObject(
        platform::android::kPlayerClass, platform::android::kCurrentActivityField);
    // A failed read and a null activity both end here, so the service method is never called
    // without an activity.
    if (!activity || activity.value.IsNull()) {
        PvLog::Error(std::string("AndroidAccessApi: no current activity for ") + method + ": " +
                     activity.error);
        return;
    }
    const platform::android::CallResult called =
        JavaObject::Borrow(pvgSdk.Get()).Call(method, {JavaValue::Object(activity.value.handle())});
    if (!called) PvLog::Error(std::string("SdkBridge: ") + method + " failed: " + called.error);
}

engine::Task<PlenvoResult<PlayerAccessInfo>> AndroidAccessApi::RequestPlayerAccess() {
    TavikMainThread::AssertIsMainThread();
    PvLog::Log("Android RequestPlayerAccess");
    // The callback type given to SendRequest decides how the answer is converted; the Java method
    // takes no further arguments.
    return SendRequest<AndroidRequestPlayerAccessInfoCallback>(pvgSdk.Get(), "requestPlayerAccess", {});
}

}  // namespace Plenvo::Games::Player::Access
