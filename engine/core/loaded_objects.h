#pragma once
// FindLoadedObjectsOfType: every live object of a kind in the whole object table, whether in a scene,
// persistent, an asset or loose (memory queries and developer tools). Objects whose destruction was
// asked for are left out. The pointers are valid for the caller's call only.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
std::vector<T*> FindLoadedObjectsOfType() {
    std::vector<T*> found;
    if (detail::g_slotGenerations == nullptr) return found;
    const auto count = static_cast<std::uint32_t>(detail::g_slotGenerations->size());
    for (std::uint32_t slot = 1; slot < count; ++slot) {
        Object* object = detail::SlotAt(slot).object;
        if (object == nullptr || object->IsDestroyRequested()) continue;
        if (T* match = dynamic_cast<T*>(object)) found.push_back(match);
    }
    return found;
}

}  // namespace engine
