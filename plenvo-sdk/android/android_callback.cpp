/*
 * Routes the service's event messages to the API that queues them. Invoke checks the method name
 * and argument count, turns the argument into text and picks a handler. The handler logs the event
 * id, finds its API through the platform object and passes the message on unparsed. When that API
 * cannot be reached the message is dropped with a log line, and the service still gets an Ok
 * result.
 */
#include "plenvo-sdk/android/android_callback.h"

#include <nlohmann/json.hpp>

#include "plenvo-sdk/android/android_sdk.h"
#include "plenvo-sdk/common/mobile_access_api.h"
#include "plenvo-sdk/common/pv_log.h"
#include "plenvo-sdk/common/social_api.h"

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
    // dynamic_cast gives null for a null pointer as well as for another implementation, so the one
    // check below covers a missing SDK, a missing API and an API of a different type.
    auto* access =
        _sdk != nullptr ? dynamic_cast<Player::Access::MobileAccessApi*>(_sdk->AccessApi()) : nullptr;
    if (access == nullptr) {
        PvLog::Log("onPvEvent failed due to null player access client");
        return;
    }
    access->AddPlenvoEvent(eventMessage);
}

void AndroidCallback::onSocialEvent(const std::string& eventMessage) {
    PvLog::Log("PlenvoAndroidCallback onSocialEvent " + EventIdOf(eventMessage));
    auto* social = _sdk != nullptr ? dynamic_cast<Social::SocialApi*>(_sdk->SocialApi()) : nullptr;
    if (social == nullptr) {
        PvLog::Log("onSocialEvent failed due to null social client");
        return;
    }
    social->AddSocialEvent(eventMessage);
}

std::string AndroidCallback::EventIdOf(std::string_view eventMessage) {
    // The false turns exceptions off: malformed text gives a discarded value, for which
    // is_object() is false, so it ends as "<unreadable>" just like an array or an eventId that is
    // a number.
    const nlohmann::json event = nlohmann::json::parse(eventMessage, nullptr, false);
    if (event.is_object()) {
        auto id = event.find("eventId");
        if (id != event.end() && id->is_string()) return id->get<std::string>();
    }
    return "<unreadable>";
}

}  // namespace Plenvo::Games
