/*
 * Blocks links between walkable faces: a connection is blocked when either face's position lies
 * inside a box around the object. The box is rebuilt for each query while enabled, so moving or
 * resizing the volume needs no further call.
 */
#include "game/world/nav_blocker_volume.h"

#include "engine/core/transform.h"
#include "game/world/nav_face.h"

void NavBlockerVolume::Start() { SetBoundsPositionAndSize(); }

void NavBlockerVolume::OnEnable() { _enabled = true; }

void NavBlockerVolume::OnDisable() { _enabled = false; }

void NavBlockerVolume::SetBoundsPositionAndSize() { RefreshBounds(); }

void NavBlockerVolume::RefreshBounds() const {
    // Only the position comes from the transform; its rotation and scale have no effect. Extents
    // are half sizes: a size of 2 reaches 1 each way.
    _bounds.center = transform()->position();
    _bounds.extents = size / 2.0f;
}

bool NavBlockerVolume::IsBlockingConnection(const NavFace* faceA, const NavFace* faceB) const {
    if (!_enabled) return false;
    RefreshBounds();
    return (faceA != nullptr && _bounds.Contains(faceA->worldPosition)) ||
           (faceB != nullptr && _bounds.Contains(faceB->worldPosition));
}

void NavBlockerVolume::RegisterType(engine::TypeBuilder<NavBlockerVolume>& builder) {
    builder.Field("size", &NavBlockerVolume::size).Method("SetBoundsPositionAndSize",
                                                            &NavBlockerVolume::SetBoundsPositionAndSize);
}
