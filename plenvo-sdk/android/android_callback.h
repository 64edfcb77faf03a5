#pragma once
// AndroidCallback: the layer's event callback, a proxy implementing the service SDK's event-callback
// interface. The service calls it on its own threads: it only logs (through PvLog) and hands the
// message to the matching API's thread-safe queue. Reading the API here may make it, under the
// platform object's creation lock.
//
// The messages name players, so only their event id is logged.

#include <string>
#include <string_view>

#include "platform/android/java_proxy.h"

namespace Plenvo::Games {

class AndroidSdk;

class AndroidCallback final : public platform::android::ProxyHandler {
  public:
    explicit AndroidCallback(AndroidSdk* sdk) : _sdk(sdk) {}

    platform::android::CallResult Invoke(std::string_view method,
                                         std::span<const platform::android::JavaValue> args) override;

    void onPvEvent(const std::string& eventMessage);
    void onSocialEvent(const std::string& eventMessage);

    /// The message's "eventId", or "<unreadable>" when the text is not an event object.
    static std::string EventIdOf(std::string_view eventMessage);

  private:
    AndroidSdk* _sdk;
};

}  // namespace Plenvo::Games
