#pragma once
// Deterministic random sources: the engine's global, seedable Random, and plain generator objects.
// Both run our own xorshift128, so a seed gives the same sequence on every machine.

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

/// The generator state; also what Random::state() saves and restores.
struct RandomState {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;

    /// Spreads the seed over all four words (never all zero).
    static RandomState FromSeed(std::uint32_t seed);
    /// Advances and returns the next 32 bits. An all-zero state is re-seeded with 0 first.
    std::uint32_t Next();
};

class Random {
  public:
    static constexpr std::uint32_t kDefaultSeed = 0;

    static void InitState(std::uint32_t seed);
    static RandomState state();
    static void SetState(const RandomState& state);
    /// Back to the default seed (process reset).
    static void Reset();

    /// [a, b); a when b <= a, so Range(0, 1) is always 0.
    static int Range(int a, int b);
    /// [a, b], both ends reachable.
    static float Range(float a, float b);
    /// [0, 1], both ends reachable.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

/// A plain, seedable generator object (not shared with Random).
class SystemRandom {
  public:
    /// Seeded from a process-wide counter, so objects differ but runs repeat.
    SystemRandom();
    explicit SystemRandom(int seed);

    /// [0, 1).
    double NextDouble();
    /// [0, 2147483647).
    int Next();
    /// [0, max); 0 when max <= 0 (a negative max is logged).
    int Next(int max);
    /// [min, max); min when max <= min (max < min is logged).
    int Next(int min, int max);

    /// Restarts the seed counter of default-constructed objects (process reset).
    static void ResetSeedCounter();

  private:
    RandomState _state;
};

}  // namespace engine
