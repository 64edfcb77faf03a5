#pragma once
// ObjectUtil: a component search of the active scene that includes inactive objects (fast-forward
// finds every trigger with it). Objects outside the active scene, such as persistent ones, are not
// searched.

#include <vector>

#include "engine/core/object_search.h"

class ObjectUtil {
  public:
    /// Every T of the active scene, active or not: roots in the scene's order, each root's subtree
    /// depth first, components in order. Components already being destroyed are left out.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeIncludingInactive() {
        return engine::FindObjectsOfTypeIncludingInactive<T>();
    }
};
