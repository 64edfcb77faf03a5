#pragma once
// InterfaceRef<I>: a reference kept across frames to something known only by an interface (a touch
// driver, a cursor listener). When the implementer is an engine object the reference is weak and reads
// null once that object is destroyed; a plain implementer (the router's own tap recognisers) is held
// as it is and must outlive the reference, as its owner guarantees.

#include "engine/core/object.h"

template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    InterfaceRef(I* target) : _target(target) {
        if (auto* object = dynamic_cast<engine::Object*>(target)) {
            _object = engine::Ref<engine::Object>(object);
            _isObject = true;
        }
    }

    /// The target, or null when none was given or its engine object is gone.
    I* Get() const {
        if (_isObject && !_object) return nullptr;
        return _target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

    /// The engine object behind the target, or null for a plain or dead target.
    engine::Object* object() const { return _object.Get(); }

  private:
    I* _target = nullptr;
    engine::Ref<engine::Object> _object;
    bool _isObject = false;
};
