#pragma once
// NavBlockerPlane: a rectangle in its object's local x-y plane, centred on the origin, that no step may
// cross from one side to the other. Only an active and enabled plane blocks.

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/world/nav/nav_blocker.h"

class NavBlockerPlane : public NavBlocker {
  public:
    float width = 1.0f;
    float height = 1.0f;

    /// Colour of the plane in debug drawing.
    static constexpr engine::Color _planeColor{1.0f, 0.0f, 0.0f, 0.3f};

    bool IsBlockingConnection(const NavFace* faceA, const NavFace* faceB) const override;
    bool IsBlockingConnection(const NavEdge* edgeA, const NavEdge* edgeB) const override;
    /// The segment between two points of the plane's local space crosses the rectangle, both ends more
    /// than 0.01 from its plane and on opposite sides (0 counts as positive).
    bool IsBlockedConnection(engine::Vector3 positionA, engine::Vector3 positionB) const;

    /// Editor drawing: the filled rectangle in the object's local x-y plane.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<NavBlockerPlane>& builder);

  private:
    bool BlocksWorldSegment(engine::Vector3 worldA, engine::Vector3 worldB) const;
};
