#pragma once
// A mutex-guarded FIFO: the hand-over point between threads that may not touch engine objects
// (workers, foreign callbacks) and the per-frame step that drains it on the main thread.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

template <typename T>
class LockedQueue {
  public:
    void Push(T item) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(item));
    }

    bool TryPop(T& out) {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return false;
        out = std::move(_items.front());
        _items.pop_front();
        return true;
    }

    std::optional<T> TryPop() {
        std::lock_guard lock(_mutex);
        if (_items.empty()) return std::nullopt;
        std::optional<T> out(std::move(_items.front()));
        _items.pop_front();
        return out;
    }

    /// Appends everything queued to out, oldest first, in one locked step; returns how many.
    std::size_t DrainInto(std::vector<T>& out) {
        std::lock_guard lock(_mutex);
        const std::size_t count = _items.size();
        for (auto& item : _items) out.push_back(std::move(item));
        _items.clear();
        return count;
    }

    std::size_t Size() const {
        std::lock_guard lock(_mutex);
        return _items.size();
    }
    bool Empty() const { return Size() == 0; }
    void Clear() {
        std::deque<T> dropped;
        std::lock_guard lock(_mutex);
        dropped.swap(_items);
    }

  private:
    mutable std::mutex _mutex;
    std::deque<T> _items;
};

}  // namespace engine
