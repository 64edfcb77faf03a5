#pragma once
// An answer worked out on the engine's shared worker pool, as the no-op APIs give theirs.

#include <utility>

#include "engine/threading/completion_source.h"
#include "engine/threading/worker_pool.h"

namespace Plenvo::Games {

/// The task completes with compute() on a worker thread (on the calling thread once the pool has shut
/// down, at process exit).
template <class T, class Compute>
engine::Task<T> AnswerOnWorker(Compute compute) {
    engine::CompletionSource<T> source;
    engine::Task<T> task = source.GetTask();
    if (!engine::WorkerPool::Shared().Submit([source, compute]() mutable { source.TrySetResult(compute()); }))
        source.TrySetResult(compute());
    return task;
}

/// An already completed task.
template <class T>
engine::Task<T> Completed(T value) {
    engine::CompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

}  // namespace Plenvo::Games
