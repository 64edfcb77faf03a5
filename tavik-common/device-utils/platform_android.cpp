/*
 * Holds a Java plugin object and turns each device operation into one call on it through the
 * Android bridge. Init comes first: it creates the plugin, gives it the current activity and
 * registers a listener. An operation without a plugin does what the base class does, and a failed
 * call is logged, with queries falling back to the base answer. In the other direction Java
 * reaches PluginCallbacks::Invoke through the proxy, and the chosen button travels on to
 * DeviceUtils' OnReceived on the main thread.
 */
#include "tavik-common/device-utils/platform_android.h"

#include <utility>

#include "engine/io/application.h"
#include "engine/threading/main_thread.h"
#include "engine/threading/main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_player.h"
#include "platform/android/java_class.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/device-utils/device_utils.h"

namespace TavikCommon {

using platform::android::CallResult;
using platform::android::JavaClass;
using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::Read;

namespace {

constexpr const char* kPluginClass = "com.brasket.tavikcommon.deviceutils.DeviceUtils";
// The dollar sign is Java's binary name for a nested type; a dot there would not be found by class
// lookup.
constexpr const char* kListenerInterface = "com.brasket.tavikcommon.deviceutils.DeviceUtils$CallbackListener";

// Returns void so that Init can log and leave in one return statement.
void LogCallFailure(const char* method, const std::string& error) {
    D::Error("DeviceUtils", std::string("the plugin's ") + method + " failed:", error);
}

}  // namespace

// A wrong method name or argument list comes back as a failed CallResult and raises no event.
CallResult PlatformAndroid::PluginCallbacks::Invoke(std::string_view method,
                                                    std::span<const JavaValue> args) {
    if (method != "ButtonSelected")
        return CallResult::Fail("no method '" + std::string(method) + "' on " + kListenerInterface);
    // The size is tested first, so args[0] is not read from an empty span.
    if (args.size() != 1 || !args[0].AsInt()) return CallResult::Fail("ButtonSelected takes an int");
    // Taken out as a plain int because the posted lambda may run after the caller's span is gone.
    const int index = *args[0].AsInt();
    // On the main thread the subscribers have run before Invoke returns; from another thread Ok
    // only means that the index was queued.
    if (engine::MainThread::IsMainThread()) {
        ButtonSelected(index);
    } else {
        // The game hears of the plugin on the main thread only.
        engine::MainThreadDispatcher::Instance().Post([index] { ButtonSelected(index); });
    }
    return CallResult::Ok();
}

// Static, so the queued lambda needs no handler object and may outlive the one that received the
// call.
void PlatformAndroid::PluginCallbacks::ButtonSelected(int index) {
    DeviceUtils::Instance().OnReceived.Invoke(index);
}

void PlatformAndroid::Init() {
    if (engine::Application::GetPlatform() != engine::RuntimePlatform::Android) return;
    Read<JavaObject> plugin = JavaObject::New(kPluginClass);
    if (!plugin) return LogCallFailure("creation", plugin.error);
    // Stored before the remaining steps, so when one of them fails the volume, headphone and
    // dialog calls still have a plugin to go to.
    _androidPlugin = std::move(plugin.value);

    // Both local references go back before returning, the activity's first, on every path.
    Read<JavaClass> player = JavaClass::Find(platform::android::kPlayerClass);
    if (!player) return LogCallFailure("activity lookup", player.error);
    // Declared after player because C++ destroys locals in reverse order; that gives the release
    // order described above.
    Read<JavaObject> activity = player.value.GetStaticObject(platform::android::kCurrentActivityField);
    if (!activity) return LogCallFailure("activity lookup", activity.error);
    if (CallResult set = _androidPlugin.Call("setActivity", {JavaValue::Object(activity.value.handle())});
        !set)
        return LogCallFailure("setActivity", set.error);
    auto& bridge = platform::android::AndroidBridge::Get();
    // Held in the member before setListener is called, so the proxy outlives Init and also stays
    // held when that call fails.
    _listener = JavaObject(bridge.MakeProxy(kListenerInterface, std::make_shared<PluginCallbacks>()));
    if (CallResult set = _androidPlugin.Call("setListener", {JavaValue::Object(_listener.handle())}); !set)
        return LogCallFailure("setListener", set.error);
}

// Full volume can mean three things to a caller: the plugin said so, there is no plugin, or the
// call failed. Only the last leaves a log line, one for each failing call.
float PlatformAndroid::GetVolume() {
    if (_androidPlugin.IsNull()) return DevicePlatform::GetVolume();
    Read<float> volume = _androidPlugin.CallFloat("getVolume");
    if (!volume) {
        LogCallFailure("getVolume", volume.error);
        return DevicePlatform::GetVolume();
    }
    return volume.value;
}

bool PlatformAndroid::IsHeadPhonePluggedIn() {
    if (_androidPlugin.IsNull()) return DevicePlatform::IsHeadPhonePluggedIn();
    Read<bool> pluggedIn = _androidPlugin.CallBool("isHeadPhonePluggedIn");
    if (!pluggedIn) {
        LogCallFailure("isHeadPhonePluggedIn", pluggedIn.error);
        return DevicePlatform::IsHeadPhonePluggedIn();
    }
    return pluggedIn.value;
}

void PlatformAndroid::ShowToast(const std::string& message) {
    if (_androidPlugin.IsNull()) return;
    if (CallResult shown = _androidPlugin.Call("showToast", {JavaValue::Text(message)}); !shown)
        LogCallFailure("showToast", shown.error);
}

// The plugin takes these values by position, so their order must stay as it is. Nothing is
// returned about the player's choice; object and method travel as plain text for the plugin to
// use.
void PlatformAndroid::ShowExitAppPrompt(const std::string& title, const std::string& message,
                                        const std::string& confirmText, const std::string& cancelText,
                                        const std::string& gameObjectName, const std::string& methodName) {
    if (_androidPlugin.IsNull()) return;
    CallResult shown = _androidPlugin.Call(
        "showAlert", {JavaValue::Text(title), JavaValue::Text(message), JavaValue::Text(confirmText),
                      JavaValue::Text(cancelText), JavaValue::Text(gameObjectName),
                      JavaValue::Text(methodName), JavaValue::Bool(true)});
    if (!shown) LogCallFailure("showAlert", shown.error);
}

}  // namespace TavikCommon
