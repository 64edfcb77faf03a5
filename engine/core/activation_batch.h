#pragma once
// While a batch is open, components attached and objects built get no set-up or enable notices;
// closing the outermost batch runs them for every collected behaviour, in execution order (ties in
// the order they were attached). Scene loading and Instantiate build whole trees this way, so that
// every field and reference is in place before the first Awake.

#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;

class ActivationBatch {
  public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

    static bool IsOpen();
    static void Collect(Behaviour* behaviour);
};

}  // namespace engine
