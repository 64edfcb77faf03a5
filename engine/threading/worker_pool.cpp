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
        _jobs.push_back(std::move(job));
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
    for (auto& thread : _threads)
        if (thread.joinable()) thread.join();
}

bool WorkerPool::IsWorkerThread() const {
    const auto self = std::this_thread::get_id();
    return std::find(_threadIds.begin(), _threadIds.end(), self) != _threadIds.end();
}

void WorkerPool::WaitIdle() {
    if (IsWorkerThread()) {
        Log::Error("WorkerPool: WaitIdle called from one of its own jobs; not waiting");
        return;
    }
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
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
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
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
            if (_jobs.empty() && _running == 0) _idle.notify_all();
        }
    }
}

}  // namespace engine
