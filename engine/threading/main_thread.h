#pragma once
// Which thread is the main thread. Recorded when the process starts; the host may record it
// again if it runs the engine on another thread.

#include <thread>

namespace engine {

class MainThread {
  public:
    /// Makes the calling thread the main thread.
    static void Record();
    static std::thread::id Id();
    static bool IsMainThread();
};

}  // namespace engine
