/*
 * Holds a pair of edges with their link type, and treats the pair as unordered. Identity comes in
 * two strengths: by edge object in IsEqual, and by edge id in the hash and operator==.
 */
#include "game/world/nav/nav_edge_link.h"

#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge.h"

void NavEdgeLink::Reset() {
    a = nullptr;
    b = nullptr;
    connectionResults = nullptr;
    navLinkType = NavLinkType::None;
}

void NavEdgeLink::SetEdges(NavEdge* edgeA, NavEdge* edgeB) {
    a = edgeA;
    b = edgeB;
}

bool NavEdgeLink::IsEqual(const NavEdge* edgeA, const NavEdge* edgeB) const {
    return (a == edgeA && b == edgeB) || (a == edgeB && b == edgeA);
}

bool NavEdgeLink::IsPermissionValid(std::int32_t permissions) const {
    // Type 5 (Flat and Stairs) against mask 1 leaves bit 4 over and is refused; None passes every
    // mask.
    return (static_cast<std::int32_t>(navLinkType) & ~permissions) == 0;
}

std::int32_t NavEdgeLink::CalculateHashCode(std::int32_t linkAId, std::int32_t linkBId) {
    const std::int32_t lo = linkAId < linkBId ? linkAId : linkBId;
    const std::int32_t hi = linkAId < linkBId ? linkBId : linkAId;
    // Unsigned arithmetic makes the wrap well defined. Ids 3 and 7, in either order, give 3 +
    // 107807 - 1906029373 = -1905921563.
    const std::uint32_t key =
        static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(hi) * kLinkKeyMultiplier - kLinkKeyOffset;
    return static_cast<std::int32_t>(key);
}

std::int32_t NavEdgeLink::GetHashCode() const {
    if (a == nullptr || b == nullptr) return 0;
    return CalculateHashCode(a->id, b->id);
}

bool NavEdgeLink::operator==(const NavEdgeLink& other) const {
    // A missing edge has no id to read, so incomplete links compare by pointer, and in the same
    // order only.
    if (a == nullptr || b == nullptr || other.a == nullptr || other.b == nullptr)
        return a == other.a && b == other.b;
    return (a->id == other.a->id && b->id == other.b->id) || (a->id == other.b->id && b->id == other.a->id);
}

std::string NavEdgeLink::ToString() const {
    const auto idText = [](const NavEdge* edge) {
        return edge != nullptr ? std::to_string(edge->id) : std::string("Null");
    };
    return "NavEdgeLink: a.id = " + idText(a) + " ; b.id = " + idText(b);
}
