#pragma once
// AndroidSdk: the platform object on Android, whose APIs bridge to the service's own Android SDK.

#include "platform/android/object_handle.h"
#include "plenvo-sdk/common/platform_sdk.h"

namespace Plenvo::Games {

class AndroidCallback;

class AndroidSdk : public PlatformSdk {
  public:
    /// Logs "AndroidSdk constructor" and records itself as the bridge's instance.
    AndroidSdk();
    ~AndroidSdk() override;

    /// The start-up reset: logs "AndroidSdk StaticInit", then empties the callback object, the service
    /// SDK object and the instance (releasing the bridge's handles).
    static void StaticInit();

    static AndroidSdk* instance();
    /// The event callback's handle; null until the service SDK object is made.
    static platform::android::ObjectHandle callbackHandle();
    /// The service SDK object's handle as it stands, without making it.
    static platform::android::ObjectHandle serviceSdkHandle();
};

}  // namespace Plenvo::Games
