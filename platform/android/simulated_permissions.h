#pragma once
// SimulatedPermissions: the device's side of runtime permissions, with the control surface tests and
// the host script it through. The bridge installs it with its built-in classes (and Reset empties it):
// static "checkSelfPermission"(name) answers whether the permission is held; "requestPermission"(name,
// callbacks) opens the user's dialog. A dialog is answered by the answer scripted for the permission,
// else it stays open until a test answers it. Answers reach the callbacks on the main thread, through
// the engine's main-thread queue, never inside the request: "onPermissionGranted",
// "onPermissionDenied" or "onPermissionDeniedAndDontAskAgain" with the name. As on the device, a
// grant holds the permission from then on, and after "don't ask again" later requests are refused the
// same way without a dialog. Safe from any thread.

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/call_result.h"
#include "platform/android/object_handle.h"

namespace platform::android {

class AndroidBridge;

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

class SimulatedPermissions {
  public:
    static SimulatedPermissions& Get();

    void SetGranted(std::string permission, bool granted);
    bool IsGranted(std::string_view permission) const;
    /// The answer of the next request of the permission (queued: one per request).
    void ScriptAnswer(std::string permission, PermissionAnswer answer);
    /// The permissions of the dialogs still open, oldest first.
    std::vector<std::string> OpenRequests() const;
    /// Answers the oldest open dialog; false when none is open.
    bool AnswerOldest(PermissionAnswer answer);
    /// Requests made so far (answered or not).
    std::size_t RequestCount() const;
    /// Nothing held, scripted or open (open dialogs' callbacks are dropped unanswered).
    void Reset();

  private:
    friend void InstallSimulatedPermissions(AndroidBridge& bridge);
    struct Request {
        std::string permission;
        ObjectHandle callbacks;
    };

    CallResult Check(std::span<const JavaValue> args);
    CallResult RequestPermission(std::span<const JavaValue> args);
    /// Hands the answer to the main thread; the proxy is released once it has been called.
    void Deliver(Request request, PermissionAnswer answer);

    mutable std::mutex _mutex;
    std::set<std::string, std::less<>> _granted;
    std::set<std::string, std::less<>> _neverAsk;
    std::map<std::string, std::deque<PermissionAnswer>, std::less<>> _scripted;
    std::deque<Request> _open;
    std::size_t _requests = 0;
};

/// Registers the permission class's static methods with the bridge and empties the device's state.
void InstallSimulatedPermissions(AndroidBridge& bridge);

}  // namespace platform::android
