#pragma once
// Instantiate: a deep copy of an object tree. Names, flags, poses and every registered field are
// copied; references into the copied tree point at the copies, others stay. Set-up and enable of the
// copy run inside the call, in execution order.

#include "engine/core/game_object.h"

namespace engine {

class Transform;

/// A copy of the tree under the parent (or as a root of the active scene). Null for a dead original.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

/// A copy of the component's object; returns the copy's component of the same place.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!IsAlive(original)) return nullptr;
    const GameObject* go = original->gameObject();
    GameObject* copy = Instantiate(go, parent);
    if (copy == nullptr) return nullptr;
    const auto& from = go->components();
    for (std::size_t i = 0; i < from.size() && i < copy->components().size(); ++i)
        if (from[i] == original) return dynamic_cast<T*>(copy->components()[i]);
    return nullptr;
}

}  // namespace engine
