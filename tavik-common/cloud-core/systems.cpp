/*
 * Sorts added systems into pass lists by dynamic_cast and runs those lists; their raw pointers
 * stay valid because _owned shares every object.
 */
#include "tavik-common/cloud-core/systems.h"

namespace TavikCommon::Cloud::Core {

void Systems::Initialise() {
    // Indexed on purpose: an Add from inside the pass may reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < _initializeSystems.size(); ++i) _initializeSystems[i]->Initialise();
}

void Systems::Reset() {
    // No Reset may add a system under a new key: a rehash would invalidate this iteration.
    for (auto& [key, system] : _typeDictionary) system->Reset();
}

void Systems::Execute() {
    for (std::size_t i = 0; i < _executeSystems.size(); ++i) _executeSystems[i]->Execute();
}

void Systems::Destroy() {
    for (std::size_t i = 0; i < _destroySystems.size(); ++i) _destroySystems[i]->Destroy();
}

Systems& Systems::Add(std::type_index key, std::shared_ptr<ISystem> system) {
    ISystem* object = system.get();
    if (auto* initialise = dynamic_cast<IInitialiseSystem*>(object)) _initializeSystems.push_back(initialise);
    if (auto* execute = dynamic_cast<IExecuteSystem*>(object)) _executeSystems.push_back(execute);
    if (auto* destroy = dynamic_cast<IDestroySystem*>(object)) _destroySystems.push_back(destroy);
    _owned.push_back(system);
    _typeDictionary[key] = std::move(system);
    return *this;
}

}  // namespace TavikCommon::Cloud::Core
