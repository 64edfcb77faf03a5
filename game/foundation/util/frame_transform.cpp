/*
 * Copies a transform's local or world pose into the frame, leaving its scale out; a null transform
 * resets the frame.
 */
#include "game/foundation/util/frame_transform.h"

#include "engine/core/transform.h"

void FrameTransform::Set(const engine::Transform* transform, bool relativeToParent) {
    if (transform == nullptr) {
        Set(engine::Quaternion::identity, engine::Vector3());
    } else if (relativeToParent) {
        Set(transform->localRotation(), transform->localPosition());
    } else {
        Set(transform->rotation(), transform->position());
    }
}
