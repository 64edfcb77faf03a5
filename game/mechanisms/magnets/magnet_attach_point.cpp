/*
 * Enters the point in the scene's component registry when it is enabled and takes it out when
 * disabled, each time after the DynamicRegister step.
 */
#include "game/mechanisms/magnets/magnet_attach_point.h"

#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "game/foundation/services/component_register_service.h"
#include "game/mechanisms/magnets/magnets_constants.h"

void MagnetAttachPoint::OnEnable() {
    DynamicRegister::OnEnable();
    // The base has already logged a missing service.
    if (engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance())
        service->RegisterComponent<MagnetAttachPoint>(this);
}

void MagnetAttachPoint::OnDisable() {
    DynamicRegister::OnDisable();
    if (engine::Ref<ComponentRegisterService> service = ComponentRegisterService::Instance())
        service->UnregisterComponent<MagnetAttachPoint>(this);
}

void MagnetAttachPoint::OnDrawGizmos() const {
    // Both end points are world positions, so the matrix has to be identity; one left set by an
    // earlier drawing would shift or turn the line.
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    const engine::Transform* own = transform();
    engine::GizmoRecorder::DrawLine(own->position(), own->position() + own->forward() * kMagnetGizmoLength);
}

// These strings are the names under which the power flag and its two switches are reached through
// reflection, so they have to stay the same when a member is renamed.
void MagnetAttachPoint::RegisterType(engine::TypeBuilder<MagnetAttachPoint>& builder) {
    builder.Field("powered", &MagnetAttachPoint::powered)
        .Method("Power", &MagnetAttachPoint::Power)
        .Method("TurnOff", &MagnetAttachPoint::TurnOff);
}
