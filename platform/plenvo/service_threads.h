#pragma once
// The simulated service's own threads. Deliveries are handed to them one at a time, in turn, and the
// caller waits for each to finish: every answer really crosses to another thread, and the order of
// answers stays the order the service chose, so runs repeat.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform::plenvo {

class ServiceThreads {
  public:
    explicit ServiceThreads(std::size_t count);
    ~ServiceThreads();
    ServiceThreads(const ServiceThreads&) = delete;
    ServiceThreads& operator=(const ServiceThreads&) = delete;

    /// Runs the job on the next thread in turn and returns when it has finished. Called from one of
    /// these threads (a callback asking for more), the job runs inline.
    void RunAndWait(std::function<void()> job);
    bool IsServiceThread() const;
    void Stop();

  private:
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished;
        std::function<void()> job;
        bool busy = false;
        bool stopping = false;
        std::thread thread;
    };
    static void Run(Worker& worker, std::size_t index);

    std::vector<std::unique_ptr<Worker>> _workers;
    std::vector<std::thread::id> _ids;
    std::mutex _turnMutex;  // one delivery at a time
    std::size_t _next = 0;
};

}  // namespace platform::plenvo
