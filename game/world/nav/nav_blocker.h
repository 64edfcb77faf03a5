#pragma once
// NavBlocker: a scene object that forbids connections between faces, for the kinds of walker its type
// names. The navigation service collects the scene's blockers at initialisation; linking asks those
// with the Normal bit, path finding those that share a bit with the walker's blocker type. The base
// blocks nothing; NavBlockerPlane and NavBlockerVolume say where they block.

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"

class NavEdge;
class NavFace;

/// Bits of NavBlocker::type.
enum class NavBlockerType : std::int32_t {
    Normal = 1,
    Crow = 2,
    Totem = 4,
};

class NavBlocker : public engine::Behaviour {
  public:
    /// The walkers stopped, as NavBlockerType bits; 7 stops every kind.
    std::int32_t type = 7;

    /// True when the type has any of the bits.
    bool HasType(NavBlockerType bits) const { return (type & static_cast<std::int32_t>(bits)) != 0; }

    virtual bool IsBlockingConnection(const NavFace* face1, const NavFace* face2) const;
    /// The face form with the two edges' faces.
    virtual bool IsBlockingConnection(const NavEdge* edgeA, const NavEdge* edgeB) const;

    static void RegisterType(engine::TypeBuilder<NavBlocker>& builder);
};

template <>
struct engine::EnumNames<NavBlockerType> {
    static constexpr engine::EnumName values[] = {{"Normal", 1}, {"Crow", 2}, {"Totem", 4}};
};
