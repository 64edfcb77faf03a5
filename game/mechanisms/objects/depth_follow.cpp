/*
 * Places the object on a fixed line from its target each frame through ManualUpdate, after Start
 * has optionally measured the offset.
 */
#include "game/mechanisms/objects/depth_follow.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

void DepthFollow::Start() {
    // Only the distance is kept. The direction the object started in is dropped, so the first
    // update moves it onto the fixed line.
    if (takeoffsetFromStartOffset && followTarget)
        depthOffset = engine::Vector3::Distance(transform()->position(), followTarget->position());
}

void DepthFollow::Update() {
    ManualUpdate();
}

void DepthFollow::ManualUpdate() {
    if (!followTarget) return;
    // A depthOffset of 10 adds (-6, 6, -6).
    transform()->SetPosition(followTarget->position() + depthOffset * _offsetDirection);
    if (followRotation) transform()->SetRotation(followTarget->rotation());
}

void DepthFollow::RegisterType(engine::TypeBuilder<DepthFollow>& builder) {
    builder.Field("followTarget", &DepthFollow::followTarget)
        .Field("takeoffsetFromStartOffset", &DepthFollow::takeoffsetFromStartOffset)
        .Field("depthOffset", &DepthFollow::depthOffset)
        .Field("followRotation", &DepthFollow::followRotation)
        .Field("manualUpdateButton", &DepthFollow::manualUpdateButton);
}
