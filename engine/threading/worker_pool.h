#pragma once
// A fixed set of worker threads taking jobs from one FIFO. Shutdown (also run by the destructor)
// lets the queued jobs finish and joins every thread.
//
// The FIFO is a ring that only grows, so a steady flow of jobs whose callables fit std::function's
// own storage (a lambda holding a pointer or two) allocates nothing: the renderer submits its tile
// jobs every frame.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
  public:
    using Job = std::function<void()>;

    /// At least one thread is started.
    explicit WorkerPool(std::size_t threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// False (and the job dropped) once shutdown has begun.
    bool Submit(Job job);
    /// Runs what is queued, then joins. Called from one of the pool's own jobs it logs an error and
    /// returns at once, since a thread cannot join itself.
    void Shutdown();
    std::size_t ThreadCount() const { return _threadIds.size(); }
    /// True on one of this pool's threads.
    bool IsWorkerThread() const;
    /// Blocks until no job is queued or running. Called from one of the pool's own jobs it logs an error
    /// and returns at once, since that job would wait for itself.
    void WaitIdle();

    /// The process-wide pool that continuations and background answers run on, made on first use with
    /// kSharedThreads threads and joined at exit. The host waits for it to be idle at each frame start so
    /// that runs repeat.
    static WorkerPool& Shared();
    static constexpr std::size_t kSharedThreads = 2;

  private:
    void Run();
    void Push(Job job);  // with _mutex held
    Job Pop();           // with _mutex held and a job queued

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<Job> _ring;
    std::size_t _head = 0;
    std::size_t _queued = 0;
    std::condition_variable _idle;
    std::size_t _running = 0;  // jobs taken and not yet finished
    bool _stopping = false;
    std::vector<std::thread> _threads;
    std::vector<std::thread::id> _threadIds;  // fixed after construction; join() clears the threads' own ids
};

}  // namespace engine
