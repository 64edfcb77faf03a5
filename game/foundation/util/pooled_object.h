#pragma once
// PooledObject: the base of every type an ObjectPool hands out.

#include <cstdint>

class PooledObject {
  public:
    virtual ~PooledObject() = default;

    /// The slot in its pool; -1 until the pool first hands the object out. Only the pool writes it.
    std::int32_t position = -1;
};
