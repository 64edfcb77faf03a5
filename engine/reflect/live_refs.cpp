/*
 * Packs an object's table slot and generation into one 64-bit id and unpacks it on reading, giving
 * the object back only while that slot is alive with the same generation.
 */
#include "engine/reflect/live_refs.h"

#include "engine/core/object.h"

namespace engine {

LiveRefs& LiveRefs::Instance() {
    static LiveRefs instance;
    return instance;
}

Object* LiveRefs::ResolveLocal(std::int64_t id, const TypeInfo*) {
    const auto bits = static_cast<std::uint64_t>(id);
    const auto slot = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const auto generation = static_cast<std::uint32_t>(bits >> 32);
    if (!detail::SlotAlive(slot, generation)) return nullptr;
    return detail::SlotAt(slot).object;
}

nlohmann::ordered_json LiveRefs::WriteRef(const Object& target, const TypeInfo*) {
    // Generation goes in the upper 32 bits, slot in the lower: generation 2, slot 5 gives
    // 8589934597. A large generation makes the signed id negative; the unsigned cast in
    // ResolveLocal restores the bits.
    const std::uint64_t bits = (static_cast<std::uint64_t>(target.RefGeneration()) << 32) |
                               static_cast<std::uint64_t>(target.RefSlot());
    return nlohmann::ordered_json{{"ref", static_cast<std::int64_t>(bits)}};
}

}  // namespace engine
