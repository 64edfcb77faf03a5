/*
 * Turns the camera-depth gap of two edges' faces into a signed whole number.
 */
#include "game/world/nav/nav_edge_comparer.h"

#include "engine/math/mathf.h"
#include "game/world/nav/nav_constants.h"
#include "game/world/nav/nav_edge.h"

std::int32_t NavEdgeComparer::Compare(const NavEdge& a, const NavEdge& b) const {
    return CompareDepths(a.faceCameraDepth, b.faceCameraDepth);
}

// Depths 0.0 and 0.0016 give trunc(-1.6) = -1, so the first is nearer.
std::int32_t NavEdgeComparer::CompareDepths(float depthA, float depthB) {
    // Far-apart or non-finite depths would overflow a plain conversion.
    return engine::Mathf::FloatToIntClamped((depthA - depthB) * kNavDepthResolution);
}
