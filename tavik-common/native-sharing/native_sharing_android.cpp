/*
 * Connects sharing to a Java plugin through the Android bridge. Init creates the plugin, hands it
 * the current activity and registers a proxy as its listener; later requests go out as plugin
 * calls, and their outcomes return through the proxy, which brings them to the main thread and
 * raises them on the NativeSharing instance. A held _androidPlugin is what lets requests through,
 * so Init has to run first. The storage permission is handled apart from this: saving does not
 * check it, which leaves that to the caller.
 */
#include "tavik-common/native-sharing/native_sharing_android.h"

#include <memory>
#include <utility>

#include "engine/io/application.h"
#include "engine/math/clock.h"
#include "engine/threading/main_thread.h"
#include "engine/threading/main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"
#include "platform/android/android_player.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/native-sharing/native_sharing.h"

namespace TavikCommon {

using platform::android::CallResult;
using platform::android::JavaClass;
using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::Read;

namespace {

constexpr const char* kPluginClass = "com.brasket.tavikcommon.NativeSharing";
constexpr const char* kListenerInterface = "com.brasket.tavikcommon.NativeSharing$CallbackListener";
constexpr const char* kGalleryTimeFormat = "yyyy-MM-dd_HH-mm-ss";

void LogCallFailure(const char* method, const std::string& error) {
    D::Error("NativeSharing", std::string("the plugin's ") + method + " failed:", error);
}

bool OnAndroid() {
    return engine::Application::GetPlatform() == engine::RuntimePlatform::Android;
}

/// The plugin's call of the listener: both outcomes carry a flag and an optional free text.
void Raise(bool success, std::string extraInformation) {
    // The instance is looked up at delivery, so an outcome that was still queued during a reset
    // goes to the new instance and not to a dropped one.
    NativeSharing::Instance().OnShareCallback.Invoke(success, extraInformation);
}

}  // namespace

// Checks the method name and the arguments before anything is raised, so a mismatch goes back to
// the bridge as a failed call and reaches no subscriber.
CallResult NativeSharingAndroid::PluginCallbacks::Invoke(std::string_view method,
                                                         std::span<const JavaValue> args) {
    const bool post = method == "PostCallback";
    if (!post && method != "SavedToPhotoGalleryCallback")
        return CallResult::Fail("no method '" + std::string(method) + "' on " + kListenerInterface);
    // The size is tested first because the rest indexes the arguments. AsBool is tested for
    // holding a value, not for being true, so a reported failure passes; the text may be null and
    // then becomes an empty string.
    if (args.size() != 2 || !args[0].AsBool() || !(args[1].IsNull() || args[1].AsText()))
        return CallResult::Fail(std::string(method) + " takes a bool and a text");
    const bool success = *args[0].AsBool();
    std::string information = args[1].AsText().value_or("");
    // args is only a view of the caller's values, so the closure takes its own copies; it may run
    // after this call has returned.
    auto deliver = [post, success, information = std::move(information)] {
        if (post) {
            PostCallback(success, information);
        } else {
            SavedToPhotoGalleryCallback(success, information);
        }
    };
    // On the main thread the subscribers run before Invoke returns. From another thread the
    // delivery is queued, and the plugin gets Ok before anyone has heard the outcome.
    if (engine::MainThread::IsMainThread()) {
        deliver();
    } else {
        engine::MainThreadDispatcher::Instance().Post(
            std::move(deliver));  // the game hears on the main thread
    }
    return CallResult::Ok();
}

void NativeSharingAndroid::PluginCallbacks::PostCallback(bool success, const std::string& extraInformation) {
    Raise(success, extraInformation);
}

void NativeSharingAndroid::PluginCallbacks::SavedToPhotoGalleryCallback(bool success,
                                                                        const std::string& extraInformation) {
    Raise(success, extraInformation);
}

void NativeSharingAndroid::Init() {
    if (!OnAndroid()) return;
    Read<JavaObject> plugin = JavaObject::New(kPluginClass);
    if (!plugin) return LogCallFailure("creation", plugin.error);
    // Held before the remaining steps, so when one of them fails, requests still reach the plugin.
    _androidPlugin = std::move(plugin.value);
    {
        // Both local references go back at the end of this block, the activity's first, on every path.
        Read<JavaClass> player = JavaClass::Find(platform::android::kPlayerClass);
        if (!player) return LogCallFailure("activity lookup", player.error);
        Read<JavaObject> activity = player.value.GetStaticObject(platform::android::kCurrentActivityField);
        if (!activity) return LogCallFailure("activity lookup", activity.error);
        CallResult done = platform::android::AndroidBridge::Get().CallStatic(
            kPluginClass, "init",
            {JavaValue::Object(activity.value.handle()),
             JavaValue::Bool(engine::Application::IsDevelopmentBuild())});
        if (!done) return LogCallFailure("init", done.error);
        auto& bridge = platform::android::AndroidBridge::Get();
        // Kept in a member and not in a local, because the plugin calls the listener long after
        // this block has ended.
        _listener = JavaObject(bridge.MakeProxy(kListenerInterface, std::make_shared<PluginCallbacks>()));
        done = bridge.CallStatic(kPluginClass, "setListener", {JavaValue::Object(_listener.handle())});
        if (!done) return LogCallFailure("setListener", done.error);
    }
    // Reached only when every earlier step worked; it looks up the class from which SDK_INT reads
    // the level.
    Read<JavaClass> version = JavaClass::Find(platform::android::kBuildVersionClass);
    if (!version) return D::Error("NativeSharing", "the OS version lookup failed:", version.error);
    _versionInfo = std::move(version.value);
}

void NativeSharingAndroid::Post(const std::string& imagePath, const std::string& message,
                                const std::string& emailSubject) {
    // Null when the game is not on Android, when creating the plugin failed or before Init; the
    // request is then dropped without a log line.
    if (_androidPlugin.IsNull()) return;
    // "post" is a static method of the plugin class, so the held object serves here only as the
    // sign that binding took place. The gallery save below is called on the object itself.
    const CallResult done = platform::android::AndroidBridge::Get().CallStatic(
        kPluginClass, "post",
        {JavaValue::Text(imagePath), JavaValue::Text(message), JavaValue::Text(emailSubject)});
    if (!done) LogCallFailure("post", done.error);
}

void NativeSharingAndroid::SaveImageToGallery(const std::string& imagePath, const std::string& title,
                                              const std::string& description, const std::string& folder) {
    if (_androidPlugin.IsNull()) return;
    // The time is added to tell saves with the same title apart; its format has no slash or colon.
    const std::string name =
        title + "_" + engine::Clock::FormatTicks(engine::Clock::LocalNowTicks(), kGalleryTimeFormat);
    const CallResult done =
        _androidPlugin.Call("saveImageToGallery", {JavaValue::Text(imagePath), JavaValue::Text(name),
                                                   JavaValue::Text(description), JavaValue::Text(folder)});
    if (!done) LogCallFailure("saveImageToGallery", done.error);
}

void NativeSharingAndroid::SendEmail(const std::string& recipient, const std::string& subject,
                                     const std::string& message, const std::string& attachmentPath) {
    if (_androidPlugin.IsNull()) return;
    // The attachment takes the place of the image path, and message and subject swap their order.
    // A failure is therefore logged as one of "post".
    Post(attachmentPath, message, subject);
}

int NativeSharingAndroid::SDK_INT() const {
    // 0 stands for an unknown level, both here and after a failed read. It lies below every real
    // level, so the permission rule then asks the system instead of assuming that no permission is
    // needed.
    if (_versionInfo.IsNull()) return 0;
    Read<std::int32_t> level = _versionInfo.GetStaticInt(platform::android::kSdkIntField);
    if (!level) {
        D::Error("NativeSharing", "the OS version read failed:", level.error);
        return 0;
    }
    return level.value;
}

bool NativeSharingAndroid::HasAuthorizedStoragePermission() const {
    // Level 33 returns true at once; 32, and also an unknown 0, go on to the permission query.
    if (SDK_INT() > kLastLevelNeedingStoragePermission) return true;
    return platform::android::Permission::HasUserAuthorizedPermission(
        platform::android::Permission::ExternalStorageWrite);
}

void NativeSharingAndroid::RequestWritePermissionForGallery(
    platform::android::PermissionCallbacks permissionCallbacks) {
    // Tests the platform and not the plugin, so the permission can be requested even when binding
    // failed.
    if (!OnAndroid()) return;
    platform::android::Permission::RequestUserPermission(platform::android::Permission::ExternalStorageWrite,
                                                         std::move(permissionCallbacks));
}

}  // namespace TavikCommon
