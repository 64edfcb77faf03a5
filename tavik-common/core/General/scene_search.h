#pragma once
// Scene-wide searches: components on objects active in the hierarchy (the enabled flag is not
// looked at), over every loaded scene and then the persistent one; within a scene by root, then
// depth first, then component order.

#include <vector>

#include "engine/core/object_search.h"

namespace TavikCommon {

template <class T>
void FindAllInLoadedScenes(std::vector<T*>& out) {
    engine::FindObjectsOfType(out);
}

/// The first match, or null.
template <class T>
T* FindFirstInLoadedScenes() {
    return engine::FindObjectOfType<T>();
}

}  // namespace TavikCommon
