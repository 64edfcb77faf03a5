/*
 * Serves a Java class on the Android bridge whose objects show toasts and alerts and report volume
 * and headphones. Calls by name arrive in DeviceUtilsObject::Invoke, which checks the arguments
 * and then reads or changes the shared Core. Alerts wait there until Confirm or Cancel takes the
 * oldest; the answer is posted to the main thread, where it goes to the game object the alert
 * names, to the listener, or to both.
 */
#include "platform/android-plugins/device_utils_plugin.h"

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/scene/messages.h"
#include "engine/threading/main_thread_dispatcher.h"
#include "platform/android-plugins/plugin_names.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_object.h"

namespace platform::android_plugins {

using android::AndroidBridge;
using android::CallResult;
using android::JavaValue;
using android::ObjectHandle;

// Shared by the plugin, the Java objects made from its class and the answers it has posted. The
// plugin holds the lasting reference; the others hold weak ones and lock them for each use. The
// mutex guards the fields below it.
struct DeviceUtilsPlugin::Core {
    mutable std::mutex mutex;
    float volume = 1.0f;
    bool headPhones = false;
    bool reportsIndex = false;
    std::vector<std::string> toasts;
    std::deque<Alert> alerts;
    std::uint64_t lastId = 0;
    ObjectHandle activity;  // the plugin's own handles: the caller releases its local ones
    ObjectHandle listener;

    /// Keeps a handle of its own to the object behind the argument, in place of what it held.
    static CallResult Keep(ObjectHandle& slot, const JavaValue& value, const char* what) {
        AndroidBridge& bridge = AndroidBridge::Get();
        // Resolved before the old handle is released, so a failed call leaves the slot as it was,
        // and passing the object already held keeps it alive through the swap. The caller holds
        // the mutex.
        auto object = bridge.Resolve(value.AsHandle());
        if (object == nullptr) return CallResult::Fail(std::string(what) + " needs an object");
        bridge.Release(slot);
        slot = bridge.Add(std::move(object));
        return CallResult::Ok();
    }
};

namespace {

// Reads the first count arguments as texts. A null becomes an empty string, but another kind of
// value fails the whole read. The argument count must be checked first, as indexing a span past
// its end is undefined.
std::optional<std::vector<std::string>> Texts(std::span<const JavaValue> args, std::size_t count) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        auto text = args[i].AsText();
        if (!text && !args[i].IsNull()) return std::nullopt;
        texts.push_back(text.value_or(""));
    }
    return texts;
}

class DeviceUtilsObject final : public android::AndroidObject {
  public:
    explicit DeviceUtilsObject(std::weak_ptr<DeviceUtilsPlugin::Core> core)
        : AndroidObject(kDeviceUtilsClass), _core(std::move(core)) {}

    CallResult Invoke(std::string_view method, std::span<const JavaValue> args) override {
        // The strong reference keeps Core, and so its mutex, alive until the call returns, even if
        // the plugin is destroyed meanwhile.
        auto core = _core.lock();
        if (core == nullptr) return CallResult::Fail(std::string(kDeviceUtilsClass) + " is gone");
        if (method == "setActivity" || method == "setListener") {
            // The result tests false on a wrong count and is itself the failure to hand back.
            if (auto wrong = CheckArgumentCount(method, args, 1); !wrong) return wrong;
            std::lock_guard lock(core->mutex);
            const bool activity = method == "setActivity";
            return DeviceUtilsPlugin::Core::Keep(activity ? core->activity : core->listener, args[0],
                                                 activity ? "setActivity" : "setListener");
        }
        if (method == "getVolume" || method == "isHeadPhonePluggedIn") {
            if (auto wrong = CheckArgumentCount(method, args, 0); !wrong) return wrong;
            std::lock_guard lock(core->mutex);
            return CallResult::Ok(method == "getVolume" ? JavaValue::Float(core->volume)
                                                        : JavaValue::Bool(core->headPhones));
        }
        if (method == "showToast") {
            if (auto wrong = CheckArgumentCount(method, args, 1); !wrong) return wrong;
            auto texts = Texts(args, 1);
            if (!texts) return CallResult::Fail("showToast takes a text");
            std::lock_guard lock(core->mutex);
            core->toasts.push_back((*texts)[0]);
            return CallResult::Ok();
        }
        if (method == "showAlert") {
            if (auto wrong = CheckArgumentCount(method, args, 7); !wrong) return wrong;
            auto texts = Texts(args, 6);
            if (!texts || !args[6].AsBool()) return CallResult::Fail("showAlert takes six texts and a bool");
            std::lock_guard lock(core->mutex);
            // Ids start at 1 and are taken under the lock, so two alerts cannot share one. A call
            // refused above uses none up.
            DeviceUtilsPlugin::Alert alert{++core->lastId, (*texts)[0], (*texts)[1], (*texts)[2],
                                           (*texts)[3],    (*texts)[4], (*texts)[5], *args[6].AsBool()};
            core->alerts.push_back(std::move(alert));
            return CallResult::Ok();
        }
        return AndroidObject::Invoke(method, args);
    }

  private:
    std::weak_ptr<DeviceUtilsPlugin::Core> _core;
};

}  // namespace

DeviceUtilsPlugin::DeviceUtilsPlugin() : _core(std::make_shared<Core>()) {
    // The factory captures a weak reference, so the registration does not keep Core alive. An
    // object that outlives the plugin then answers that the class is gone.
    std::weak_ptr<Core> weak = _core;
    AndroidBridge::Get().RegisterClass(kDeviceUtilsClass, [weak](std::span<const JavaValue> args) {
        if (!args.empty())
            return CallResult::Fail(std::string(kDeviceUtilsClass) + " takes no constructor arguments");
        return CallResult::Ok(JavaValue::Object(std::make_shared<DeviceUtilsObject>(weak)));
    });
}

DeviceUtilsPlugin::~DeviceUtilsPlugin() {
    AndroidBridge& bridge = AndroidBridge::Get();
    // Unregistered first, so the class is withdrawn before the handles its objects filled are
    // released.
    bridge.UnregisterClass(kDeviceUtilsClass);
    // The guard ends with this body, before the _core member is destroyed, so the mutex outlasts
    // it.
    std::lock_guard lock(_core->mutex);
    bridge.Release(_core->activity);
    bridge.Release(_core->listener);
}

void DeviceUtilsPlugin::SetVolume(float volume) {
    std::lock_guard lock(_core->mutex);
    _core->volume = volume;
}

void DeviceUtilsPlugin::SetHeadPhonePluggedIn(bool pluggedIn) {
    std::lock_guard lock(_core->mutex);
    _core->headPhones = pluggedIn;
}

void DeviceUtilsPlugin::SetReportsButtonIndex(bool reports) {
    std::lock_guard lock(_core->mutex);
    _core->reportsIndex = reports;
}

std::vector<std::string> DeviceUtilsPlugin::Toasts() const {
    std::lock_guard lock(_core->mutex);
    return _core->toasts;
}

std::vector<DeviceUtilsPlugin::Alert> DeviceUtilsPlugin::OpenAlerts() const {
    std::lock_guard lock(_core->mutex);
    // A copy, oldest first, so later alerts and answers do not change the caller's list.
    return {_core->alerts.begin(), _core->alerts.end()};
}

bool DeviceUtilsPlugin::Confirm() {
    return Answer(true);
}

bool DeviceUtilsPlugin::Cancel() {
    return Answer(false);
}

// Answers the oldest open alert, or returns false when there is none. The alert leaves the queue
// at once but its message goes out later, so true means the answer was posted, not that it was
// delivered.
bool DeviceUtilsPlugin::Answer(bool confirmed) {
    Alert alert;
    bool reports = false;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->alerts.empty()) return false;
        alert = std::move(_core->alerts.front());
        _core->alerts.pop_front();
        // Read together with the alert, so a later SetReportsButtonIndex does not affect this
        // answer.
        reports = _core->reportsIndex;
    }
    std::weak_ptr<Core> weak = _core;
    engine::MainThreadDispatcher::Instance().Post([weak, alert = std::move(alert), confirmed, reports] {
        // A cancel sends no named message. A confirm sends it even if the plugin has gone by now,
        // because the alert travels with the post; only the listener's report below needs Core.
        if (confirmed) engine::SendNamedMessage(alert.gameObjectName, alert.methodName);
        if (!reports) return;
        auto core = weak.lock();
        if (core == nullptr) return;
        ObjectHandle listener;
        {
            // Reads the listener as it is when the post runs. The lock is dropped before the call,
            // because a listener that called back into this class would wait on the same
            // non-recursive mutex.
            std::lock_guard lock(core->mutex);
            listener = core->listener;
        }
        if (!listener.IsNull())
            AndroidBridge::Get().Call(listener, "ButtonSelected",
                                      {JavaValue::Int(confirmed ? kConfirmButton : kCancelButton)});
    });
    return true;
}

// Reports the given index to the listener without touching the open alerts or asking reportsIndex.
// False means that no listener has been set and nothing was posted.
bool DeviceUtilsPlugin::SelectButton(int index) {
    ObjectHandle listener;
    {
        std::lock_guard lock(_core->mutex);
        listener = _core->listener;
    }
    if (listener.IsNull()) return false;
    engine::MainThreadDispatcher::Instance().Post([listener, index] {
        AndroidBridge::Get().Call(listener, "ButtonSelected", {JavaValue::Int(index)});
    });
    return true;
}

bool DeviceUtilsPlugin::HasActivity() const {
    std::lock_guard lock(_core->mutex);
    // Asks the bridge instead of testing for null, so a handle that the bridge no longer counts as
    // alive gives false.
    return AndroidBridge::Get().IsAlive(_core->activity);
}

bool DeviceUtilsPlugin::HasListener() const {
    std::lock_guard lock(_core->mutex);
    return AndroidBridge::Get().IsAlive(_core->listener);
}

std::vector<android::CallRecord> DeviceUtilsPlugin::Calls() const {
    std::vector<android::CallRecord> mine;
    // The bridge records calls for other classes too; those with this class name are kept, in
    // their recorded order.
    for (android::CallRecord& call : AndroidBridge::Get().Calls())
        if (call.className == kDeviceUtilsClass) mine.push_back(std::move(call));
    return mine;
}

}  // namespace platform::android_plugins
