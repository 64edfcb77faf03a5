#pragma once
// A one-shot result: CompletionSource<T> is the writing end, completed once from any thread;
// Task<T> is the reading end, copied freely, with continuations that run
//   - on the main thread, through a dispatcher, on a later Drain (a frame after completion at the earliest);
//   - on a worker pool;
//   - or, for a task already complete when the continuation is attached, at once inside the call
//     (on the main thread for main-thread continuations called there).
// Continuations see the result as const T&; a continuation that throws is logged and the others still run.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/threading/main_thread.h"
#include "engine/threading/main_thread_dispatcher.h"
#include "engine/threading/worker_pool.h"

namespace engine {

namespace detail {

template <typename T>
struct TaskState {
    using Continuation = std::function<void(const std::shared_ptr<TaskState>&)>;

    mutable std::mutex mutex;
    std::condition_variable completed;
    std::optional<T> value;  // written once, under the mutex; read freely after completion
    // Both lists are handed the state when they run, so that holding them never keeps their own state alive.
    // Hand-offs only post or submit, and run under the mutex: their work is queued before anyone can see the
    // result, so a main thread that sees the task complete finds its continuation in the next drain.
    std::vector<Continuation> handOffs;
    // Arbitrary code, run after the mutex is released.
    std::vector<Continuation> continuations;

    bool IsCompleted() const {
        std::lock_guard lock(mutex);
        return value.has_value();
    }
};

template <typename Fn, typename T>
void RunGuarded(const Fn& fn, const T& value) {
    try {
        fn(value);
    } catch (const std::exception& e) {
        Log::Error(std::string("Task: a continuation threw: ") + e.what());
    } catch (...) {
        Log::Error("Task: a continuation threw a non-standard exception");
    }
}

}  // namespace detail

template <typename T>
class Task {
  public:
    using State = detail::TaskState<T>;
    using Callback = std::function<void(const T&)>;

    /// An empty task never completes; IsValid() is false.
    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state != nullptr && _state->IsCompleted(); }

    /// The result once complete, nothing before.
    std::optional<T> TryGetResult() const {
        if (_state == nullptr) return std::nullopt;
        std::lock_guard lock(_state->mutex);
        return _state->value;
    }

    /// Only after completion. Before it: one error line and a default value.
    const T& GetResult() const {
        if (!IsCompleted()) {
            Log::Error("Task: GetResult called before the task completed; returning a default value");
            static const T fallback{};
            return fallback;
        }
        return *_state->value;
    }

    /// Blocks the calling thread until completion or the timeout; true when complete. Not for the main thread
    /// in game code, which would stall the frame.
    bool Wait(std::chrono::milliseconds timeout) const {
        if (_state == nullptr) return false;
        std::unique_lock lock(_state->mutex);
        return _state->completed.wait_for(lock, timeout, [this] { return _state->value.has_value(); });
    }

    /// Runs fn on the main thread: inside this call when the task is already complete and this is the
    /// main thread, otherwise through the dispatcher after completion. The dispatcher must outlive the task.
    void ContinueOnMainThread(Callback fn,
                              MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance()) const {
        Attach(std::move(fn), true,
               [&dispatcher](const std::shared_ptr<State>& state, Callback callback, bool completedAlready) {
                   if (completedAlready && MainThread::IsMainThread()) {
                       detail::RunGuarded(callback, *state->value);
                       return;
                   }
                   dispatcher.Post([state, callback = std::move(callback)] {
                       detail::RunGuarded(callback, *state->value);
                   });
               });
    }

    /// Runs fn on one of the pool's threads after completion. The pool must outlive the task.
    void ContinueOnWorker(WorkerPool& pool, Callback fn) const {
        Attach(std::move(fn), true, [&pool](const std::shared_ptr<State>& state, Callback callback, bool) {
            if (!pool.Submit([state, callback] { detail::RunGuarded(callback, *state->value); }))
                Log::Error("Task: the worker pool is shutting down; a continuation was dropped");
        });
    }

    /// Runs fn on the thread that completes the task, or inside this call when it is already complete.
    void ContinueWith(Callback fn) const {
        Attach(std::move(fn), false, [](const std::shared_ptr<State>& state, Callback callback, bool) {
            detail::RunGuarded(callback, *state->value);
        });
    }

  private:
    // schedule(state, callback, completedAlready) runs once the result is there.
    template <typename Schedule>
    void Attach(Callback fn, bool handOff, Schedule schedule) const {
        if (_state == nullptr || !fn) return;
        {
            std::lock_guard lock(_state->mutex);
            if (!_state->value.has_value()) {
                (handOff ? _state->handOffs : _state->continuations)
                    .push_back([schedule, fn = std::move(fn)](const std::shared_ptr<State>& state) {
                        schedule(state, fn, false);
                    });
                return;
            }
        }
        schedule(_state, std::move(fn), true);
    }

    std::shared_ptr<State> _state;
};

template <typename T>
class CompletionSource {
  public:
    CompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsCompleted() const { return _state->IsCompleted(); }

    /// Completes the task; false (and the value dropped) when it was already complete.
    bool TrySetResult(T value) {
        // A waiter woken by this completion may destroy the source at once, so only the state is used after
        // it.
        const std::shared_ptr<detail::TaskState<T>> state = _state;
        std::vector<typename detail::TaskState<T>::Continuation>
            handOffs;  // destroyed after the lock is released
        std::vector<typename detail::TaskState<T>::Continuation> continuations;
        {
            std::lock_guard lock(state->mutex);
            if (state->value.has_value()) return false;
            state->value.emplace(std::move(value));
            handOffs.swap(state->handOffs);
            for (const auto& handOff : handOffs) handOff(state);
            continuations.swap(state->continuations);
        }
        state->completed.notify_all();
        for (const auto& continuation : continuations) continuation(state);
        return true;
    }

  private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace engine
