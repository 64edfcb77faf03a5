#pragma once
// Fixed sizes of the foundation services, each with its reason.

#include <cstddef>

/// Movers the final pass holds without growing: more than any level scene carries, so the per-frame
/// pass never allocates (it may still grow past it).
inline constexpr std::size_t kFinalPassMoverCapacity = 30;
