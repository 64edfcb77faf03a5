#pragma once
// TavikMainThread: the thread the SDK layer treats as the main thread and its dispatch context (the
// engine's main-thread dispatcher, where awaits on the main thread resume).
//
// The thread is recorded once, by the first Initialize on the engine's main thread. A call from any
// other thread is ignored with one error line: a worker must never re-point the record. Engine::Reset
// forgets the record.

#include <thread>

#include "engine/threading/main_thread_dispatcher.h"

namespace Plenvo::Games {

class TavikMainThread {
  public:
    static void Initialize();
    /// Initialize (a no-op once recorded).
    static void EnsureInitialized();
    /// In development builds, one error line when called off the recorded main thread; nothing in
    /// release builds.
    static void AssertIsMainThread();

    static bool IsInitialized();
    /// The recorded thread; a default id before Initialize.
    static std::thread::id MainThreadId();
    static bool IsMainThread();
    /// The main thread's dispatch context; null before Initialize.
    static engine::MainThreadDispatcher* Context();
    static void SetContext(engine::MainThreadDispatcher* context);
};

}  // namespace Plenvo::Games
