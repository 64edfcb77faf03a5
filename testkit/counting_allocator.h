#pragma once
// Counts heap allocations made through operator new, so benchmarks can show that steady-state
// frames allocate nothing. Linked only into programs that ask for it (target testkit_alloc).

#include <cstdint>

namespace testkit {

struct AllocationCount {
    static std::uint64_t Total();
};

/// Allocations made between construction and Count().
class AllocationScope {
  public:
    AllocationScope() : _start(AllocationCount::Total()) {}
    std::uint64_t Count() const { return AllocationCount::Total() - _start; }

  private:
    std::uint64_t _start;
};

}  // namespace testkit
