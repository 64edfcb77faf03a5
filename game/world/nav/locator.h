#pragma once
// Locator: a place in the world. The base of walkable faces and their edges, so the characters' step
// records can refer to either by position.

#include <string>

#include "engine/math/vector3.h"

class Locator {
  public:
    virtual ~Locator() = default;

    engine::Vector3 worldPosition{0.0f, 0.0f, 0.0f};

    virtual std::string ToString() const { return "Locator"; }
};
