#include "game/characters/character_locomotion_util.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_face.h"

float CharacterLocomotionUtil::CalculateDepthOffsetOfFace(const NavFace* face,
                                                          bool calculateMaxEdgeDepthOffset, const NavFace*) {
    if (face == nullptr) return 0.0f;
    if (face->hasManualDepthOffset) return face->manualDepthOffset;
    // Edges carry no offset of their own until the walking locomotion gives them one, so their
    // largest is 0.
    (void)calculateMaxEdgeDepthOffset;
    return 0.0f;
}

engine::Vector3 CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(float depthOffset) {
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (camera == nullptr) return engine::Vector3::zero;
    return camera->transform()->forward() * depthOffset;
}
