#pragma once
// Work handed to the main thread. Any thread may Post; the engine calls Drain once per frame on
// the main thread. A post made while a drain runs waits for the next frame, so a job that posts
// itself again cannot hold a frame up.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
  public:
    using Job = std::function<void()>;

    /// The one the engine drains each frame.
    static MainThreadDispatcher& Instance();

    void Post(Job job);
    /// Runs the jobs posted before this call, in posting order; returns how many ran. A job that
    /// throws is logged and the rest still run.
    std::size_t Drain();
    std::size_t PendingCount() const;
    /// Drops pending jobs without running them.
    void ResetForTests();

  private:
    mutable std::mutex _mutex;
    std::vector<Job> _pending;
    std::vector<Job> _running;  // reused each frame so an idle drain allocates nothing
    bool _draining = false;     // main thread only
};

}  // namespace engine
