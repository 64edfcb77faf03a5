/*
 * Moves jobs from any thread to the one that drains. Post appends to _pending under the lock;
 * Drain swaps that list with the empty _running and calls the jobs with the lock released. A job
 * may therefore Post or read PendingCount without deadlock, and what it posts lands in the list
 * for the next drain.
 */
#include "engine/threading/main_thread_dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher instance;
    return instance;
}

void MainThreadDispatcher::Post(Job job) {
    if (!job) return;
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(job));
}

std::size_t MainThreadDispatcher::Drain() {
    if (_draining) {
        Log::Error("MainThreadDispatcher: Drain called from a posted job; the inner call does nothing");
        return 0;
    }
    _draining = true;
    {
        std::lock_guard lock(_mutex);
        _running.swap(_pending);
    }
    const std::size_t count = _running.size();
    for (auto& job : _running) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadDispatcher: a posted job threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: a posted job threw a non-standard exception");
        }
    }
    _running.clear();
    _draining = false;
    return count;
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

void MainThreadDispatcher::ResetForTests() {
    // Declared before the lock so that it is destroyed after it: the dropped jobs' captures are
    // released with the mutex free, and a destructor among them may call Post.
    std::vector<Job> dropped;
    std::lock_guard lock(_mutex);
    dropped.swap(_pending);
}

}  // namespace engine
