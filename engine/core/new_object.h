#pragma once
// The one way the engine constructs objects of a static type: owned by the engine, with the
// per-type data it needs (which callbacks a behaviour defines).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
T* NewObject() {
    T* object = Object::Create<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) object->SetCallbacks(CallbackMaskOf<T>());
    return object;
}

}  // namespace engine
