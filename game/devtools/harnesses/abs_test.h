#pragma once
// AbsTest: a per-frame micro-benchmark of the fast absolute value against drawing the random numbers
// alone. The counts are fields so a test can run it small.

#include "engine/core/behaviour.h"

class AbsTest : public engine::Behaviour {
  public:
    int iterations = 1'000'000;

    void Update() override;
};
