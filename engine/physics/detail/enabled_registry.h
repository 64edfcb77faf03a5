#pragma once
// The process-wide list of enabled components of one kind (cameras, colliders, 2-D bodies), kept by
// their OnEnable and OnDisable. Entries are weak, so a component that died without its OnDisable is
// skipped rather than touched; Engine::Reset empties the list.

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine::detail {

template <class T>
class EnabledRegistry {
  public:
    EnabledRegistry() {
        // The registry is a function-local static, so it outlives every reset that can call this.
        Engine::AddResetHook([this] { _items.clear(); });
    }
    EnabledRegistry(const EnabledRegistry&) = delete;
    EnabledRegistry& operator=(const EnabledRegistry&) = delete;

    /// Appends unless present: registration order is the order callers see.
    void Add(T* item) {
        if (!Contains(item)) _items.push_back(Ref<T>(item));
    }
    void Remove(const T* item) {
        std::erase_if(_items, [item](const Ref<T>& r) { return r.Raw() == item || !r; });
    }
    bool Contains(const T* item) const {
        return std::any_of(_items.begin(), _items.end(), [item](const Ref<T>& r) { return r.Get() == item; });
    }

    /// Live entries in registration order. The callback must not add or remove entries.
    template <class F>
    void ForEach(F&& f) const {
        for (const Ref<T>& r : _items)
            if (T* item = r.Get()) f(*item);
    }

    /// Drops dead entries; after it, every entry of items() is live.
    void Prune() {
        std::erase_if(_items, [](const Ref<T>& r) { return !r; });
    }
    std::vector<Ref<T>>& items() { return _items; }

  private:
    std::vector<Ref<T>> _items;
};

}  // namespace engine::detail
