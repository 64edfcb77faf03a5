#pragma once
// CharacterLocomotionUtil: the depth offsets that draw a character, or the tap ping, over faces that
// overlap on screen.

#include "engine/math/vector3.h"

class NavFace;

class CharacterLocomotionUtil {
  public:
    /// 0 for no face; the face's manual offset when it has one; otherwise, when asked, the largest
    /// offset among its edges; otherwise 0. The face to ignore is for the blocking faces' offsets.
    static float CalculateDepthOffsetOfFace(const NavFace* face, bool calculateMaxEdgeDepthOffset,
                                            const NavFace* ignoreFacesBlockingThisFace);
    /// The game camera's forward times the offset; zero without a camera.
    static engine::Vector3 CalculatePositionOffsetFromDepthOffset(float depthOffset);
};
