/*
 * Tells whether targets stand inside a box placed around the object. Each query rebuilds the box
 * from the transform and size, then walks whichever list TargetObjects picks. That list is
 * returned by reference, so entries added to a sharing sensor later are seen without sharing
 * again.
 */
#include "game/logic/sensors/volume_detector.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/logic/sensors/multi_volume_sensor.h"

namespace GameLogic {

void VolumeDetector::UpdateBounds() {
    _bounds = detail::BoxAround(*transform(), size);
}

bool VolumeDetector::IsObjectInBounds() {
    UpdateBounds();
    bool anyInside = false;
    for (const engine::Ref<engine::Transform>& target : TargetObjects()) {
        if (!target) continue;
        const bool inside = _bounds.Contains(target->position());
        // One present target outside settles the matter when all must be in; otherwise the first
        // one inside does.
        if (!inside && allObjectsMustBeInBounds) return false;
        if (inside) {
            if (!allObjectsMustBeInBounds) return true;
            anyInside = true;
        }
    }
    // When all must be in, this is what keeps an empty or wholly missing list from holding.
    return anyInside;
}

void VolumeDetector::ShareTargetObjectsOf(MultiVolumeSensor* sensor) {
    _sharingSensor = engine::Ref<MultiVolumeSensor>(sensor);
}

const std::vector<engine::Ref<engine::Transform>>& VolumeDetector::TargetObjects() const {
    if (const MultiVolumeSensor* sensor = _sharingSensor.Get()) return sensor->targetObjects;
    return targetObjects;
}

void VolumeDetector::OnDrawGizmos() {
    const engine::GizmoRecorder::Scope keep;
    // The query has to come before DrawCube, because it also refreshes the box being drawn.
    engine::GizmoRecorder::SetColor(IsObjectInBounds() ? _presentColor : _notPresentColor);
    engine::GizmoRecorder::DrawCube(_bounds.center, _bounds.size());
}

void VolumeDetector::RegisterType(engine::TypeBuilder<VolumeDetector>& builder) {
    builder.Field("targetObjects", &VolumeDetector::targetObjects)
        .Field("size", &VolumeDetector::size)
        .Field("allObjectsMustBeInBounds", &VolumeDetector::allObjectsMustBeInBounds)
        .Field("_bounds", &VolumeDetector::_bounds)
        .Field("_presentColor", &VolumeDetector::_presentColor)
        .Field("_notPresentColor", &VolumeDetector::_notPresentColor);
}

}  // namespace GameLogic
