/*
 * Blocks a connection when either of its faces lies in a world-aligned box. The box is rebuilt
 * from the object's position and size before each enabled test, so moving or resizing the object
 * needs no extra call. Whether it blocks follows the enable and disable callbacks, and it starts
 * out not blocking.
 */
#include "game/world/nav/nav_blocker_volume.h"

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/nav/nav_face.h"

namespace {

constexpr engine::Color kVolumeGizmoColour{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void NavBlockerVolume::Start() {
    SetBoundsPositionAndSize();
}

void NavBlockerVolume::OnEnable() {
    _enabled = true;
}

void NavBlockerVolume::OnDisable() {
    _enabled = false;
}

void NavBlockerVolume::SetBoundsPositionAndSize() {
    RefreshBounds();
}

void NavBlockerVolume::RefreshBounds() const {
    _bounds.center = transform()->position();
    // Extents reach from the centre to each side, so a size of 1 gives 0.5.
    _bounds.extents = size / 2.0f;
}

bool NavBlockerVolume::IsBlockingConnection(const NavFace* faceA, const NavFace* faceB) const {
    if (!_enabled) return false;
    RefreshBounds();
    // One face inside is enough, and so are both. A null face counts as outside, leaving the other
    // to decide.
    return (faceA != nullptr && _bounds.Contains(faceA->worldPosition)) ||
           (faceB != nullptr && _bounds.Contains(faceB->worldPosition));
}

void NavBlockerVolume::OnDrawGizmos() const {
    RefreshBounds();
    engine::GizmoRecorder::SetColor(kVolumeGizmoColour);
    // The outline turns with the object although the box it tests stays axis-aligned.
    const engine::Transform* t = transform();
    GizmoExtensions::DrawRotatedCube(t->position(), t->rotation(), size);
}

void NavBlockerVolume::RegisterType(engine::TypeBuilder<NavBlockerVolume>& builder) {
    builder.Field("size", &NavBlockerVolume::size)
        .Method("SetBoundsPositionAndSize", &NavBlockerVolume::SetBoundsPositionAndSize);
}
