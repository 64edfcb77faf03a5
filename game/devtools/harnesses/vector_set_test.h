#pragma once
// VectorSetTest: a per-frame micro-benchmark projecting the world origin to the screen through the main
// camera, in two loops. The count is a field so a test can run it small.

#include "engine/core/behaviour.h"

class VectorSetTest : public engine::Behaviour {
  public:
    int iterations = 1'000'000;

    void Update() override;
    /// Projections done so far.
    long long projections() const { return _projections; }

  private:
    long long _projections = 0;
};
