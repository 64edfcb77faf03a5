#include "plenvo-sdk/android/android_callback.h"

#include <nlohmann/json.hpp>

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {

using platform::android::CallResult;
using platform::android::JavaValue;

CallResult AndroidCallback::Invoke(std::string_view method, std::span<const JavaValue> args) {
    if ((method != "onPvEvent" && method != "onSocialEvent") || args.size() != 1)
        return CallResult::Fail("AndroidCallback has only onPvEvent(text) and onSocialEvent(text)");
    // A null message reads as an empty one, which no parser accepts.
    const std::string message = args[0].AsText().value_or("");
    if (method == "onPvEvent") {
        onPvEvent(message);
    } else {
        onSocialEvent(message);
    }
    return CallResult::Ok();
}

void AndroidCallback::onPvEvent(const std::string& eventMessage) {
    PvLog::Log("PlenvoAndroidCallback onPvEvent " + EventIdOf(eventMessage));
    if (_sdk != nullptr) (void)_sdk->AccessApi();  // the access API that would take the event
    PvLog::Log("onPvEvent failed due to null player access client");
}

void AndroidCallback::onSocialEvent(const std::string& eventMessage) {
    PvLog::Log("PlenvoAndroidCallback onSocialEvent " + EventIdOf(eventMessage));
    if (_sdk != nullptr) (void)_sdk->SocialApi();
    PvLog::Log("onSocialEvent failed due to null social client");
}

std::string AndroidCallback::EventIdOf(std::string_view eventMessage) {
    const nlohmann::json event = nlohmann::json::parse(eventMessage, nullptr, false);
    if (event.is_object()) {
        auto id = event.find("eventId");
        if (id != event.end() && id->is_string()) return id->get<std::string>();
    }
    return "<unreadable>";
}

}  // namespace Plenvo::Games
