/*
 * Runs submitted jobs on a fixed set of threads sharing one ring guarded by _mutex. Submit pushes
 * a job and wakes one worker; workers loop in Run, popping under the lock but calling the job
 * outside it. _running counts jobs already popped, so WaitIdle does not mistake an empty ring for
 * finished work. After Shutdown sets _stopping, Submit refuses jobs and workers leave once the
 * ring is empty.
 */
#include "engine/threading/worker_pool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

WorkerPool::WorkerPool(std::size_t threadCount) {
    const std::size_t count = std::max<std::size_t>(threadCount, 1);
    _threads.reserve(count);
    _threadIds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        _threads.emplace_back([this] { Run(); });
        _threadIds.push_back(_threads.back().get_id());
    }
}

WorkerPool::~WorkerPool() {
    Shutdown();
}

bool WorkerPool::Submit(Job job) {
    if (!job) return false;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return false;
        Push(std::move(job));
    }
    _wake.notify_one();
    return true;
}

void WorkerPool::Shutdown() {
    if (IsWorkerThread()) {
        Log::Error("WorkerPool: Shutdown called from one of its own jobs; the pool is left running");
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The joinable test lets the destructor call Shutdown again after an explicit one.
    for (auto& thread : _threads)
        if (thread.joinable()) thread.join();
}

// Takes no lock: the ids are written only in the constructor, before any job can have been
// submitted.
bool WorkerPool::IsWorkerThread() const {
    const auto self = std::this_thread::get_id();
    return std::find(_threadIds.begin(), _threadIds.end(), self) != _threadIds.end();
}

void WorkerPool::Push(Job job) {
    // The first push also lands here, with 0 == 0, so the ring has 8 slots before any index is
    // taken modulo its size.
    if (_queued == _ring.size()) {
        // Full: unroll into a ring twice the size, oldest first.
        std::vector<Job> grown(std::max<std::size_t>(8, _ring.size() * 2));
        // With 8 slots, all full, and _head at 6, slots 6, 7, 0 to 5 move to 0 to 7 of a ring of
        // 16, and the new job goes to slot 8.
        for (std::size_t i = 0; i < _queued; ++i) grown[i] = std::move(_ring[(_head + i) % _ring.size()]);
        _ring = std::move(grown);
        _head = 0;
    }
    _ring[(_head + _queued) % _ring.size()] = std::move(job);
    ++_queued;
}

WorkerPool::Job WorkerPool::Pop() {
    Job job = std::move(_ring[_head]);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly to
    // keep no captures alive.
    _ring[_head] = nullptr;
    _head = (_head + 1) % _ring.size();
    --_queued;
    return job;
}

void WorkerPool::WaitIdle() {
    if (IsWorkerThread()) {
        Log::Error("WorkerPool: WaitIdle called from one of its own jobs; not waiting");
        return;
    }
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queued == 0 && _running == 0; });
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(kSharedThreads);
    return pool;
}

void WorkerPool::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || _queued > 0; });
            // Tests the queue and not _stopping, so jobs queued before shutdown still run.
            if (_queued == 0) return;
            job = Pop();
            ++_running;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("WorkerPool: a job threw: ") + e.what());
        } catch (...) {
            Log::Error("WorkerPool: a job threw a non-standard exception");
        }
        job = nullptr;  // its captures go before the pool reads as idle
        {
            std::lock_guard lock(_mutex);
            --_running;
            if (_queued == 0 && _running == 0) _idle.notify_all();
        }
    }
}

}  // namespace engine
