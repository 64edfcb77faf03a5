#pragma once
// NavEdgeComparer: compares edges by their faces' camera depth in thousandths of a unit, so a
// negative result puts the nearer edge first and faces within 0.001 compare equal.
//
// NOT A STRICT WEAK ORDERING: "equal" is not transitive (0.0, 0.0008 and 0.0016), so it must never be
// handed to std::sort; the linker orders edges by its own stable insertion sorts.

#include <cstdint>

class NavEdge;

class NavEdgeComparer {
  public:
    /// trunc((a depth - b depth) x 1000), clamped to the 32-bit range; NaN compares 0.
    std::int32_t Compare(const NavEdge& a, const NavEdge& b) const;
    static std::int32_t CompareDepths(float depthA, float depthB);
};
