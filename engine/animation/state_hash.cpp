/*
 * Hashes names with 32-bit FNV-1a and remembers them in one mutex-guarded table, so that a hash
 * can be turned back into its name and two names that collide are reported.
 */
#include "engine/animation/state_hash.h"

#include <bit>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

struct Table {
    std::mutex mutex;  // hashes may be taken in static initialisers, which run on whichever thread gets there
    std::unordered_map<int, std::string> names;
};

Table& T() {
    static Table table;
    return table;
}

}  // namespace

int StateHash::Compute(std::string_view name) {
    std::uint32_t h = kFnvOffset;
    for (const char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<std::uint8_t>(c);
        h *= kFnvPrime;
    }
    // Keeps the bits and only changes the type, so hashes can be negative: "a" gives 0xE40C292C,
    // which is -468965076.
    return std::bit_cast<int>(h);
}

int StateHash::Of(std::string_view name) {
    const int hash = Compute(name);
    auto& t = T();
    std::lock_guard lock(t.mutex);
    auto [it, added] = t.names.try_emplace(hash, name);
    if (!added && it->second != name)
        Log::Error("Animator: the names '" + it->second + "' and '" + std::string(name) +
                   "' have the same hash " + std::to_string(hash) + "; rename one of them");
    return hash;
}

std::string StateHash::NameOf(int hash) {
    auto& t = T();
    std::lock_guard lock(t.mutex);
    auto it = t.names.find(hash);
    return it != t.names.end() ? it->second : std::string();
}

}  // namespace engine
