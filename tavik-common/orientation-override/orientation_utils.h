#pragma once
// OrientationUtils: scene searches for the orientation tooling.

#include <vector>

#include "engine/core/object_search.h"

namespace TavikCommon {

class OrientationUtils {
  public:
    /// Every component of type T in the active scene, inactive objects included: root by root in the
    /// scene's root order, each hierarchy depth first in child order, components in order on each
    /// object. T may be an interface. A fresh list; the pointers are valid for the caller's call only.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeIncludingInactive() {
        return engine::FindObjectsOfTypeIncludingInactive<T>();
    }
};

}  // namespace TavikCommon
