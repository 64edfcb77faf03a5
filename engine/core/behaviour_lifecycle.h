#pragma once
// The engine's bookkeeping of behaviours: set-up and enable notices, pending starts, and the
// ordered lists the frame walks for each per-frame callback. Engine-internal.

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class BehaviourLifecycle {
  public:
    /// Awake where still due, then OnEnable when the behaviour is enabled on an active object.
    static void Activate(Behaviour* behaviour);
    /// OnDisable when OnEnable was delivered.
    static void Deactivate(Behaviour* behaviour);
    /// OnDisable (if due) then OnDestroy (if it had awoken), once.
    static void NotifyDestroy(Behaviour* behaviour);
    static void NotifyDisableOnly(Behaviour* behaviour);
    static void NotifyDestroyOnly(Behaviour* behaviour);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunFixedUpdates();
    static void SendApplicationFocus(bool focus);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    /// Runs one game callback; anything escaping it is logged with the component and swallowed.
    template <class F>
    static void Call(Behaviour* behaviour, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogEscaped(behaviour, callback, e.what());
        } catch (...) {
            LogEscaped(behaviour, callback, "unknown exception");
        }
    }

    static std::size_t EnabledCount();
    static void Reset();

  private:
    static void LogEscaped(Behaviour* behaviour, const char* callback, const char* what);
};

}  // namespace engine
