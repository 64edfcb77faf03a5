#pragma once
// Components: the library's data records, one per type key. The key is the type the caller names, not the
// record's own class, so a configuration asset can be found under its base class.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/assert.h"
#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class Components {
  public:
    virtual ~Components() = default;

    /// Stores the record under T, replacing an earlier record of that key.
    template <class T>
    Components& Add(std::shared_ptr<T> component) {
        return Add(std::type_index(typeid(T)), std::shared_ptr<IComponentData>(component, component.get()));
    }
    template <class T>
    T* GetComponentData() const {
        const auto found = _typeDictionary.find(std::type_index(typeid(T)));
        if (found == _typeDictionary.end()) return nullptr;
        T* record = dynamic_cast<T*>(found->second.get());
        VARROW_ASSERT(record != nullptr, "Add<T> stores only a T under T");
        return record;
    }
    template <class T>
    bool HasComponent() const {
        return _typeDictionary.contains(std::type_index(typeid(T)));
    }
    template <class T>
    void Remove() {
        _typeDictionary.erase(std::type_index(typeid(T)));
    }
    /// Every record clears itself, in no defined order.
    void Reset() {
        for (auto& [key, record] : _typeDictionary) record->Reset();
    }

  protected:
    virtual Components& Add(std::type_index key, std::shared_ptr<IComponentData> component) {
        _typeDictionary[key] = std::move(component);
        return *this;
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<IComponentData>> _typeDictionary;
};

}  // namespace TavikCommon::Cloud::Core
