#pragma once
// CallbackList: the subscriber lists of the cloud-save hub. Subscribers are told in the order they were
// added; Add gives a token that Remove takes, since callables cannot be compared. A copy of the list is
// told, so a subscriber may add or remove subscribers (itself included) while it is told.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class CallbackList {
  public:
    using Callback = std::function<void(Args...)>;

    std::int64_t Add(Callback callback) {
        const std::int64_t token = ++_next;
        _entries.emplace_back(token, std::move(callback));
        return token;
    }
    void Remove(std::int64_t token) {
        std::erase_if(_entries, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { _entries.clear(); }
    bool HasSubscribers() const { return !_entries.empty(); }
    int Count() const { return static_cast<int>(_entries.size()); }

    void Invoke(Args... args) const {
        const auto entries = _entries;
        for (const auto& [token, callback] : entries)
            if (callback) callback(args...);
    }

  private:
    std::int64_t _next = 0;
    std::vector<std::pair<std::int64_t, Callback>> _entries;
};
