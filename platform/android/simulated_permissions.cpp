/*
 * Plays the device's permission service behind two static methods registered with the bridge. A
 * check looks in the set of held permissions; a request is either settled at once or queued until
 * AnswerOldest takes it. Both ways end in Deliver, which records lasting answers and posts the
 * callback to the main-thread queue. One mutex guards the state, and it is let go before anything
 * is posted, so a callback may call back in here.
 */
#include "platform/android/simulated_permissions.h"

#include <optional>
#include <utility>

#include "engine/threading/main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/android/android_os.h"

namespace platform::android {
namespace {

const char* MethodOf(PermissionAnswer answer) {
    switch (answer) {
        case PermissionAnswer::Granted:
            return "onPermissionGranted";
        case PermissionAnswer::Denied:
            return "onPermissionDenied";
        case PermissionAnswer::DeniedAndDontAskAgain:
            return "onPermissionDeniedAndDontAskAgain";
    }
    return "onPermissionDenied";
}

}  // namespace

SimulatedPermissions& SimulatedPermissions::Get() {
    static SimulatedPermissions* permissions = new SimulatedPermissions();  // outlives statics, as the bridge
    return *permissions;
}

// Changes only the held set. A permission already in _neverAsk stays there, so once it is taken
// away again, requests for it are still refused without a dialog.
void SimulatedPermissions::SetGranted(std::string permission, bool granted) {
    std::lock_guard lock(_mutex);
    if (granted) {
        _granted.insert(std::move(permission));
    } else {
        _granted.erase(permission);
    }
}

bool SimulatedPermissions::IsGranted(std::string_view permission) const {
    std::lock_guard lock(_mutex);
    return _granted.find(permission) != _granted.end();
}

void SimulatedPermissions::ScriptAnswer(std::string permission, PermissionAnswer answer) {
    std::lock_guard lock(_mutex);
    // The first answer for a permission creates its queue. With Denied and then Granted scripted,
    // the first request is refused and the second granted; a third is granted from the held set
    // without touching the queue.
    _scripted[std::move(permission)].push_back(answer);
}

std::vector<std::string> SimulatedPermissions::OpenRequests() const {
    std::vector<std::string> open;
    std::lock_guard lock(_mutex);
    for (const Request& request : _open) open.push_back(request.permission);
    return open;
}

bool SimulatedPermissions::AnswerOldest(PermissionAnswer answer) {
    Request request;
    {
        // The request is taken out under the lock, but the lock must end before Deliver, which
        // takes the same non-recursive mutex.
        std::lock_guard lock(_mutex);
        if (_open.empty()) return false;
        request = std::move(_open.front());
        _open.pop_front();
    }
    Deliver(std::move(request), answer);
    return true;
}

std::size_t SimulatedPermissions::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

// Answers that Deliver has already posted are not withdrawn here.
void SimulatedPermissions::Reset() {
    std::lock_guard lock(_mutex);
    _granted.clear();
    _neverAsk.clear();
    _scripted.clear();
    _open.clear();  // the bridge's reset drops the callbacks' handles itself
    _requests = 0;
}

CallResult SimulatedPermissions::Check(std::span<const JavaValue> args) {
    if (args.size() != 1 || !args[0].AsText())
        return CallResult::Fail("checkSelfPermission takes the permission's name");
    // IsGranted takes the lock itself, so it must not be held here.
    return CallResult::Ok(JavaValue::Bool(IsGranted(*args[0].AsText())));
}

CallResult SimulatedPermissions::RequestPermission(std::span<const JavaValue> args) {
    // AsHandle is null for a live object too, so the callbacks have to arrive as a handle that has
    // crossed the bridge.
    if (args.size() != 2 || !args[0].AsText() || args[1].AsHandle().IsNull())
        return CallResult::Fail("requestPermission takes the permission's name and its callbacks");
    Request request{*args[0].AsText(), args[1].AsHandle()};
    // Stays empty when the request is left open for AnswerOldest.
    std::optional<PermissionAnswer> answer;
    {
        std::lock_guard lock(_mutex);
        ++_requests;
        // The order matters: a held permission wins over "don't ask again", and both win over the
        // script. A scripted answer is therefore used up only by a request that would otherwise
        // have opened a dialog.
        if (_granted.count(request.permission) != 0) {
            answer = PermissionAnswer::Granted;  // held already: the device asks nobody
        } else if (_neverAsk.count(request.permission) != 0) {
            answer = PermissionAnswer::DeniedAndDontAskAgain;
        } else if (auto it = _scripted.find(request.permission);
                   it != _scripted.end() && !it->second.empty()) {
            answer = it->second.front();
            it->second.pop_front();
        } else {
            _open.push_back(std::move(request));
        }
    }
    // The request was moved away only on the path that left answer empty, so it is still whole
    // here.
    if (answer) Deliver(std::move(request), *answer);
    return CallResult::Ok();
}

void SimulatedPermissions::Deliver(Request request, PermissionAnswer answer) {
    {
        // Recorded before the callback is posted, so a check made in between already sees a grant.
        // A plain Denied leaves no trace, and the next request can open a dialog again.
        std::lock_guard lock(_mutex);
        if (answer == PermissionAnswer::Granted) _granted.insert(request.permission);
        if (answer == PermissionAnswer::DeniedAndDontAskAgain) _neverAsk.insert(request.permission);
    }
    engine::MainThreadDispatcher::Instance().Post([request = std::move(request), answer] {
        AndroidBridge& bridge = AndroidBridge::Get();
        const CallResult result =
            bridge.Call(request.callbacks, MethodOf(answer), {JavaValue::Text(request.permission)});
        (void)result;  // a released callback (the engine reset) has nobody left to tell
        // Released after the call, which needs the handle alive, and also when the call failed, so
        // each delivered request gives its proxy back.
        bridge.Release(request.callbacks);
    });
}

void InstallSimulatedPermissions(AndroidBridge& bridge) {
    SimulatedPermissions& permissions = SimulatedPermissions::Get();
    permissions.Reset();
    bridge.RegisterClass(kPermissionsClass);
    // The stored lambdas keep a reference to the singleton, which is never destroyed, so they
    // cannot outlive it.
    bridge.SetStaticMethod(
        kPermissionsClass, "checkSelfPermission",
        [&permissions](std::span<const JavaValue> args) { return permissions.Check(args); });
    bridge.SetStaticMethod(
        kPermissionsClass, "requestPermission",
        [&permissions](std::span<const JavaValue> args) { return permissions.RequestPermission(args); });
}

}  // namespace platform::android
