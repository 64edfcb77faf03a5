#include "engine/math/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

/// Multiplier of the seed spreading (the Mersenne Twister's initialisation constant).
constexpr std::uint32_t kSeedSpread = 1812433253u;
/// Largest 23-bit value: value() divides by it so that 1 itself can come out.
constexpr float kValueDivisor = 8388607.0f;
constexpr double kTwoPi = 6.283185307179586;
/// First seed handed to default-constructed SystemRandom objects.
constexpr std::uint32_t kFirstCounterSeed = 0x5EED0001u;

RandomState g_state = RandomState::FromSeed(Random::kDefaultSeed);
std::uint32_t g_nextObjectSeed = kFirstCounterSeed;

// Uniform in [0, range) by the high half of a 64-bit product (no modulo of a power-of-two-unfriendly range).
std::uint32_t Below(RandomState& state, std::uint64_t range) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state.Next()) * range) >> 32);
}

}  // namespace

RandomState RandomState::FromSeed(std::uint32_t seed) {
    RandomState s;
    s.s0 = seed;
    s.s1 = s.s0 * kSeedSpread + 1u;
    s.s2 = s.s1 * kSeedSpread + 1u;
    s.s3 = s.s2 * kSeedSpread + 1u;
    return s;
}

std::uint32_t RandomState::Next() {
    if ((s0 | s1 | s2 | s3) == 0u) *this = FromSeed(0);
    std::uint32_t t = s0 ^ (s0 << 11);
    s0 = s1;
    s1 = s2;
    s2 = s3;
    s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
    return s3;
}

void Random::InitState(std::uint32_t seed) {
    g_state = RandomState::FromSeed(seed);
}
RandomState Random::state() {
    return g_state;
}
void Random::SetState(const RandomState& state) {
    g_state = state;
}

void Random::Reset() {
    InitState(kDefaultSeed);
    SystemRandom::ResetSeedCounter();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(g_state, span)));
}

float Random::Range(float a, float b) {
    float t = value();
    // The explicit end keeps b reachable where a + (b - a) * 1 would round short of it.
    if (t == 1.0f) return b;
    // Rounding of b - a can overshoot an end; the result stays inside the asked range.
    return Mathf::Clamp(a + (b - a) * t, Mathf::Min(a, b), Mathf::Max(a, b));
}

float Random::value() {
    return static_cast<float>(g_state.Next() >> 9) / kValueDivisor;
}

Vector2 Random::insideUnitCircle() {
    double angle = value() * kTwoPi;
    double radius = std::sqrt(static_cast<double>(value()));
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

Vector3 Random::onUnitSphere() {
    double z = Range(-1.0f, 1.0f);
    double angle = value() * kTwoPi;
    double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
            static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    return direction * static_cast<float>(std::cbrt(static_cast<double>(value())));
}

Quaternion Random::rotation() {
    double u1 = value(), u2 = value() * kTwoPi, u3 = value() * kTwoPi;
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                                  static_cast<float>(b * std::sin(u3)),
                                  static_cast<float>(b * std::cos(u3))});
}

SystemRandom::SystemRandom() : _state(RandomState::FromSeed(g_nextObjectSeed++)) {}

SystemRandom::SystemRandom(int seed) : _state(RandomState::FromSeed(static_cast<std::uint32_t>(seed))) {}

double SystemRandom::NextDouble() {
    // 53 random bits: 27 from the first draw, 26 from the second.
    double high = static_cast<double>(_state.Next() >> 5);
    double low = static_cast<double>(_state.Next() >> 6);
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

int SystemRandom::Next() {
    return Next(std::numeric_limits<int>::max());
}

int SystemRandom::Next(int max) {
    if (max < 0) Log::Error("SystemRandom::Next: max " + std::to_string(max) + " is negative; returning 0");
    if (max <= 0) return 0;
    return static_cast<int>(Below(_state, static_cast<std::uint64_t>(max)));
}

int SystemRandom::Next(int min, int max) {
    if (max < min) {
        Log::Error("SystemRandom::Next: max " + std::to_string(max) + " is below min " + std::to_string(min) +
                   "; returning min");
    }
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(_state, span)));
}

void SystemRandom::ResetSeedCounter() {
    g_nextObjectSeed = kFirstCounterSeed;
}

}  // namespace engine
