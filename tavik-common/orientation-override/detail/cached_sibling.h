#pragma once
// The target component an override caches from its own object when enabled. A cache that reads none
// (never set, or the component since destroyed) is filled again on the next fetch, so a target added
// after the override was enabled is still found.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace TavikCommon::detail {

template <class T>
class CachedSibling {
  public:
    void Cache(const engine::Component& owner) {
        _target = owner.gameObject() != nullptr ? owner.GetComponent<T>() : nullptr;
    }
    /// The cached target, looked up again when it reads none.
    T* Fetch(const engine::Component& owner) {
        if (!_target) Cache(owner);
        return _target.Get();
    }
    T* cached() const { return _target.Get(); }

  private:
    engine::Ref<T> _target;
};

}  // namespace TavikCommon::detail
