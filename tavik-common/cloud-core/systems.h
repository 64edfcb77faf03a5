#pragma once
// Systems: the library's behaviour objects, one per type key, and the initialise, execute and destroy lists
// each object joins by what it implements. The lists are in insertion order and are not de-duplicated: one
// object added under two keys runs twice per pass.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class Systems : public IInitialiseSystem, public ISystem, public IExecuteSystem {
  public:
    /// Joins the lists the object implements, then stores it under T (replacing an earlier entry).
    template <class T>
    Systems& Add(std::shared_ptr<T> system) {
        return Add(std::type_index(typeid(T)), std::shared_ptr<ISystem>(system, system.get()));
    }
    template <class T>
    T* GetSystem() const {
        const auto found = _typeDictionary.find(std::type_index(typeid(T)));
        return found == _typeDictionary.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }

    /// Each pass re-reads the list's length at every step, so a system added during the pass runs in it.
    void Initialise() override;
    /// Every system of the table, in no defined order.
    void Reset() override;
    void Execute() override;
    void Destroy();

  protected:
    virtual Systems& Add(std::type_index key, std::shared_ptr<ISystem> system);

  private:
    std::vector<IInitialiseSystem*> _initializeSystems;
    std::vector<IExecuteSystem*> _executeSystems;
    std::vector<IDestroySystem*> _destroySystems;
    std::unordered_map<std::type_index, std::shared_ptr<ISystem>> _typeDictionary;
    // Keeps every object added alive: a replaced table entry may still sit in the lists.
    std::vector<std::shared_ptr<ISystem>> _owned;
};

}  // namespace TavikCommon::Cloud::Core
