#pragma once
// A handler list that is copied on every change and read through immutable snapshots. Invoking
// walks the snapshot taken at the start, so a handler may add or remove handlers (itself
// included) mid-call: the walk goes on over the old list and the change shows from the next call.
// Changes are serialised; readers take the current snapshot under a short lock and walk it unlocked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class CopyOnWriteList {
  public:
    using Handle = std::uint64_t;  ///< 0 never names an entry
    struct Entry {
        Handle handle;
        T item;
    };
    using Snapshot = std::shared_ptr<const std::vector<Entry>>;

    CopyOnWriteList() : _entries(std::make_shared<const std::vector<Entry>>()) {}

    Handle Add(T item) {
        std::lock_guard lock(_mutex);
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        const Handle handle = ++_lastHandle;
        next->push_back(Entry{handle, std::move(item)});
        _entries = std::move(next);
        return handle;
    }

    /// False when the handle names nothing (already removed, or 0).
    bool Remove(Handle handle) {
        return RemoveWhere([handle](const Entry& entry) { return entry.handle == handle; });
    }

    /// Removes the first entry equal to item (for handlers that are pointers or comparable values).
    bool RemoveItem(const T& item) {
        return RemoveWhere([&item](const Entry& entry) { return entry.item == item; });
    }

    void Clear() {
        Snapshot dropped;
        std::lock_guard lock(_mutex);
        dropped = std::exchange(_entries, std::make_shared<const std::vector<Entry>>());
    }

    Snapshot GetSnapshot() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }

    std::size_t Size() const { return GetSnapshot()->size(); }

    /// Calls every handler of the current snapshot, in the order they were added. The arguments
    /// are passed to each as lvalues, never moved from.
    template <typename... Args>
    void Invoke(Args&&... args) const {
        const Snapshot snapshot = GetSnapshot();
        for (const Entry& entry : *snapshot) entry.item(args...);
    }

  private:
    template <typename Predicate>
    bool RemoveWhere(Predicate matches) {
        Snapshot dropped;  // released after the lock, as a handler's captures may do anything when destroyed
        std::lock_guard lock(_mutex);
        for (std::size_t i = 0; i < _entries->size(); ++i) {
            if (!matches((*_entries)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*_entries);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            dropped = std::exchange(_entries, std::move(next));
            return true;
        }
        return false;
    }

    mutable std::mutex _mutex;
    Snapshot _entries;
    Handle _lastHandle = 0;
};

}  // namespace engine
