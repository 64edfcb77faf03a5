#pragma once
// Locked one-time initialisation that tests can undo (std::once_flag cannot be reset, and every
// process-wide state needs a reset hook), and Lazy<T>, a value created on first use by any thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

class OnceFlag {
  public:
    /// Runs fn the first time; callers arriving meanwhile wait for it. When fn throws, the flag stays
    /// unset and the next call tries again. fn must not call Call on the same flag.
    template <typename Fn>
    void Call(Fn&& fn) {
        if (_done.load(std::memory_order_acquire)) return;
        std::lock_guard lock(_mutex);
        if (_done.load(std::memory_order_relaxed)) return;
        std::forward<Fn>(fn)();
        _done.store(true, std::memory_order_release);
    }

    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    /// Not while another thread may be in Call.
    void Reset() { _done.store(false, std::memory_order_release); }

  private:
    std::mutex _mutex;
    std::atomic<bool> _done{false};
};

template <typename T>
class Lazy {
  public:
    using Factory = std::function<std::unique_ptr<T>()>;

    Lazy() : _factory([] { return std::make_unique<T>(); }) {}
    explicit Lazy(Factory factory) : _factory(std::move(factory)) {}

    /// Creates the value on the first call; null only when the factory gave null.
    T* Get() {
        _once.Call([this] { _value = _factory(); });
        return _value.get();
    }
    bool IsCreated() const { return _once.IsDone(); }
    /// Destroys the value so the next Get creates it again. Not while another thread may be in Get.
    void Reset() {
        _once.Reset();
        _value.reset();
    }

  private:
    Factory _factory;
    OnceFlag _once;
    std::unique_ptr<T> _value;
};

}  // namespace engine
