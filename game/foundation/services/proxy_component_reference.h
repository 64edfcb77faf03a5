#pragma once
// ProxyComponentReference: a marker that hands out a component found under it, so a screen can hold
// a reference to a component that is built or swapped below the marker.

#include "engine/core/behaviour.h"

class ProxyComponentReference : public engine::Behaviour {
  public:
    /// The first T on this object, else depth first on its active descendants; null when none.
    template <class T>
    T* GetReferenceComponent() const {
        return GetComponentInChildren<T>(false);
    }
};
