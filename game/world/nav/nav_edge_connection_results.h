#pragma once
// NavEdgeConnectionResults: how two edges meet, seen from the scanning edge (the closer one, A) towards
// a candidate (B). The linker fills one per compared pair and decides from it whether the pair makes a
// facing, convex or concave connection. Records come from the service's pool and a link keeps the one
// it was made from.

#include <string>

#include "game/foundation/util/pooled_object.h"

class NavEdgeConnectionResults : public PooledObject {
  public:
    /// A and B nearly coincide on screen. When false the other flags are not filled.
    bool closeInCameraSpace = false;
    /// They nearly coincide in world x and y.
    bool closeInWorldSpace = false;
    /// A facing pair whose mids are also (anti)parallel: one face stands upside down to the other.
    bool upsOpposed = false;
    /// Forwards point against each other: a facing pair, as between two squares side by side.
    bool forwardsOpposed = false;
    /// Forwards at about a right angle: a corner.
    bool forwardsOrthogonal = false;
    /// With forwardsOrthogonal: a concave corner (floor meets wall).
    bool midsOpposed = false;
    /// With forwardsOrthogonal: a convex corner (top of a block meets its side).
    bool midsIdentical = false;
    // Copied from A.
    bool closerEdgeIsOpen = false;
    bool closerEdgeFwdCameraFacing = false;
    bool closerEdgeUpCameraFacing = false;

    bool IsConnectionValid() const;
    bool IsConnectionConvex() const { return forwardsOrthogonal && midsIdentical; }
    bool IsConnectionConcave() const { return forwardsOrthogonal && midsOpposed; }
    bool IsConnectionPerpendicular() const { return forwardsOrthogonal && (midsIdentical || midsOpposed); }
    /// All ten flags false.
    void Reset();
    /// Copies the ten flags (the pool slot stays this record's own).
    void CopyFlagsFrom(const NavEdgeConnectionResults& other);

    /// Multi-line debug text of the verdict and flags.
    std::string ToString() const;
};
