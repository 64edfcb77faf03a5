/*
 * Runs jobs on a fixed set of threads, one job at a time, while the caller waits. RunAndWait picks
 * the next worker, stores the job and sets busy; Run takes it, executes it and clears busy, which
 * releases the caller. Each worker's mutex guards its job and flags, and _turnMutex keeps callers
 * in line.
 */
#include "platform/plenvo/service_threads.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "platform/android/android_bridge.h"

namespace platform::plenvo {

ServiceThreads::ServiceThreads(std::size_t count) {
    // At least one worker, or the modulo in RunAndWait would divide by zero.
    count = std::max<std::size_t>(count, 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Held by pointer so that the reference given to the thread stays valid when the vector
        // grows.
        _workers.push_back(std::make_unique<Worker>());
        Worker& worker = *_workers.back();
        worker.thread = std::thread([&worker, i] { Run(worker, i); });
        // Kept apart from the thread, whose own id is lost once it is joined.
        _ids.push_back(worker.thread.get_id());
    }
}

ServiceThreads::~ServiceThreads() {
    Stop();
}

void ServiceThreads::Stop() {
    for (auto& worker : _workers) {
        {
            std::lock_guard lock(worker->mutex);
            worker->stopping = true;
        }
        worker->wake.notify_all();
    }
    // Joins after all workers were told to stop; the joinable test makes a second Stop harmless.
    for (auto& worker : _workers)
        if (worker->thread.joinable()) worker->thread.join();
}

bool ServiceThreads::IsServiceThread() const {
    return std::find(_ids.begin(), _ids.end(), std::this_thread::get_id()) != _ids.end();
}

void ServiceThreads::RunAndWait(std::function<void()> job) {
    // Waiting here would deadlock, as the outer caller holds _turnMutex until this very job ends.
    if (IsServiceThread()) {
        job();
        return;
    }
    std::lock_guard turn(_turnMutex);
    Worker& worker = *_workers[_next];
    _next = (_next + 1) % _workers.size();
    std::unique_lock lock(worker.mutex);
    // After Stop the job is dropped without running.
    if (worker.stopping) return;
    worker.job = std::move(job);
    worker.busy = true;
    worker.wake.notify_one();
    worker.finished.wait(lock, [&worker] { return !worker.busy; });
}

void ServiceThreads::Run(Worker& worker, std::size_t index) {
    android::AndroidBridge::SetThreadLabel("plenvo-" + std::to_string(index + 1));
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(worker.mutex);
            worker.wake.wait(lock, [&worker] { return worker.stopping || worker.busy; });
            // Tests busy, not stopping, so a job handed over before Stop still runs.
            if (!worker.busy) return;
            job = std::move(worker.job);
        }
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SimulatedService: a delivery threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("SimulatedService: a delivery threw a non-standard exception");
        }
        // Destroys what the job captured before the caller is told it has finished.
        job = nullptr;
        {
            std::lock_guard lock(worker.mutex);
            worker.busy = false;
        }
        worker.finished.notify_all();
    }
}

}  // namespace platform::plenvo
