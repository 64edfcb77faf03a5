#pragma once
// NavEdgeLink: a link between two edges of different faces, made by the linker from the comparison
// record it keeps. Links come only from the service's pool and go back to it at the next relinking.
// The type is a bit mask: a walker may cross a link only when every bit lies in its permission mask.

#include <cstdint>
#include <string>

#include "engine/reflect/enum_names.h"
#include "game/foundation/util/pooled_object.h"

class NavEdge;
class NavEdgeConnectionResults;

class NavEdgeLink : public PooledObject {
  public:
    /// Bits. Blocker never stands on a link: in a walker's mask it lets the walker ignore blockers.
    enum class NavLinkType : std::int32_t {
        None = 0,
        Flat = 1,
        OrientationChange = 2,
        Stairs = 4,
        Ladder = 8,
        Blocker = 16,
    };

    /// The scanning edge: the nearer of the two to the camera.
    NavEdge* a = nullptr;
    NavEdge* b = nullptr;
    /// The record the link was made from; borrowed from the service's pool like the link.
    NavEdgeConnectionResults* connectionResults = nullptr;
    NavLinkType navLinkType = NavLinkType::None;

    /// Edges, record and type cleared; the pool slot stays.
    void Reset();
    void SetEdges(NavEdge* edgeA, NavEdge* edgeB);
    /// True when the link joins exactly these two edge objects, in either order.
    bool IsEqual(const NavEdge* edgeA, const NavEdge* edgeB) const;
    /// Every bit of the type lies in the mask.
    bool IsPermissionValid(std::int32_t permissions) const;

    /// The link key of two edge ids: lo + hi x 15401 - 1906029373 in wrapping 32-bit arithmetic,
    /// whatever the order. Different pairs can share a key once ids pass 15401.
    static std::int32_t CalculateHashCode(std::int32_t linkAId, std::int32_t linkBId);
    /// The key of a's and b's ids; 0 while either is missing.
    std::int32_t GetHashCode() const;

    /// Same two edge ids, in the same or the swapped order.
    bool operator==(const NavEdgeLink& other) const;

    std::string ToString() const;
};

constexpr NavEdgeLink::NavLinkType operator|(NavEdgeLink::NavLinkType a, NavEdgeLink::NavLinkType b) {
    return static_cast<NavEdgeLink::NavLinkType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr NavEdgeLink::NavLinkType operator&(NavEdgeLink::NavLinkType a, NavEdgeLink::NavLinkType b) {
    return static_cast<NavEdgeLink::NavLinkType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasAny(NavEdgeLink::NavLinkType mask, NavEdgeLink::NavLinkType bits) {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(bits)) != 0;
}

template <>
struct engine::EnumNames<NavEdgeLink::NavLinkType> {
    static constexpr engine::EnumName values[] = {
        {"Flat", 1}, {"OrientationChange", 2}, {"Stairs", 4}, {"Ladder", 8}, {"Blocker", 16}};
};
