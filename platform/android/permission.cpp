/*
 * Asks the device about permissions through static calls on the bridge. A check reads its answer
 * from the call's result. A request wraps the caller's callbacks in a proxy and passes the proxy's
 * handle along with the permission's name; the answer comes back as a call of that proxy, where
 * RequestHandler picks the callback by method name.
 */
#include "platform/android/permission.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/application.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "platform/android/java_object.h"

namespace platform::android {
namespace {

bool OnAndroid() {
    return engine::Application::GetPlatform() == engine::RuntimePlatform::Android;
}

/// The device's answer to one request; the device gives the proxy back after answering.
class RequestHandler final : public ProxyHandler {
  public:
    explicit RequestHandler(PermissionCallbacks callbacks) : _callbacks(std::move(callbacks)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        // Points at the callback instead of copying it. Null means the method name is unknown,
        // while a non-null pointer may still lead to an empty std::function.
        const PermissionCallbacks::Handler* handler = nullptr;
        if (method == "onPermissionGranted") handler = &_callbacks.PermissionGranted;
        if (method == "onPermissionDenied") handler = &_callbacks.PermissionDenied;
        if (method == "onPermissionDeniedAndDontAskAgain")
            handler = &_callbacks.PermissionDeniedAndDontAskAgain;
        if (handler == nullptr)
            return CallResult::Fail("no method '" + std::string(method) + "' on " +
                                    kPermissionCallbacksInterface);
        // Exactly one text argument gets past this, which is what makes reading args[0] below
        // valid.
        if (args.size() != 1 || !args[0].AsText())
            return CallResult::Fail(std::string(method) + " takes the permission's name");
        // A callback the caller left unset is skipped and the call still succeeds.
        if (*handler) (*handler)(*args[0].AsText());
        return CallResult::Ok();
    }

  private:
    PermissionCallbacks _callbacks;
};

}  // namespace

bool Permission::HasUserAuthorizedPermission(std::string_view permission) {
    if (!OnAndroid()) return false;
    const CallResult result = AndroidBridge::Get().CallStatic(kPermissionsClass, "checkSelfPermission",
                                                              {JavaValue::Text(std::string(permission))});
    const Read<bool> granted = JavaObject::AsBool(result, "checkSelfPermission");
    // A failed read is logged and reported as not held, so the caller cannot tell it from a
    // permission the user has not granted.
    if (!granted) {
        engine::Log::Error("Permission: cannot check " + std::string(permission) + ": " + granted.error);
        return false;
    }
    return granted.value;
}

void Permission::RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks) {
    if (!OnAndroid()) return;
    AndroidBridge& bridge = AndroidBridge::Get();
    // The handler takes over the callbacks and the proxy shares it, so they live on after this
    // function returns and are there when the answer comes.
    const ObjectHandle proxy = bridge.MakeProxy(kPermissionCallbacksInterface,
                                                std::make_shared<RequestHandler>(std::move(callbacks)));
    const CallResult result =
        bridge.CallStatic(kPermissionsClass, "requestPermission",
                          {JavaValue::Text(std::string(permission)), JavaValue::Object(proxy)});
    // After a successful request the handle is left alone: the device's side releases it once it
    // has answered, as SimulatedPermissions::Deliver does. Releasing it here as well would leave
    // the answer nothing to call.
    if (!result) {
        bridge.Release(proxy);  // the device never took it
        engine::Log::Error("Permission: cannot request " + std::string(permission) + ": " + result.error);
    }
}

}  // namespace platform::android
