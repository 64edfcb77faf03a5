/*
 * Makes the gizmo components known to the engine's type registry under the core module, and queues
 * the hook that resets the gizmo service. Each registration pairs a type's name with a callback
 * that lists its fields by name and member pointer.
 */
#include "tavik-common/core/Gizmos/register_gizmos_types.h"

#include "engine/core/startup_hooks.h"
#include "engine/reflect/registration.h"
#include "engine/render/texture.h"
#include "tavik-common/core/Gizmos/gizmo_test_object.h"
#include "tavik-common/core/Gizmos/gizmo_utils_service.h"
#include "tavik-common/core/Gizmos/position_marker.h"
#include "tavik-common/core/register_tavik_core_types.h"

namespace TavikCommon {

void RegisterGizmosTypes() {
    // Registered without a field callback, so the service's sphere and line lists are not exposed
    // as fields.
    engine::RegisterOnce<GizmoUtilsService, engine::Behaviour>("GizmoUtilsService", kCoreModule);
    engine::RegisterOnce<GizmoTestObject, engine::Behaviour>("GizmoTestObject", kCoreModule, [](auto& t) {
        t.Field("showRectangleCenter", &GizmoTestObject::showRectangleCenter)
            .Field("showRectangleBottomLeft", &GizmoTestObject::showRectangleBottomLeft)
            .Field("showCircle", &GizmoTestObject::showCircle)
            .Field("showCircleSegment", &GizmoTestObject::showCircleSegment)
            .Field("showArrow", &GizmoTestObject::showArrow)
            .Field("showAngle", &GizmoTestObject::showAngle)
            .Field("showCircleArc", &GizmoTestObject::showCircleArc)
            .Field("color", &GizmoTestObject::color)
            .Field("circleSegments", &GizmoTestObject::circleSegments)
            .Field("radius", &GizmoTestObject::radius)
            .Field("arcAngle", &GizmoTestObject::arcAngle)
            .Field("width", &GizmoTestObject::width)
            .Field("height", &GizmoTestObject::height)
            .Field("arrowHeadLength", &GizmoTestObject::arrowHeadLength);
    });
    // The strings are the registered field names, leading underscore included. A C++ member can be
    // renamed freely as long as its string stays the same.
    engine::RegisterOnce<PositionMarker, engine::Behaviour>("PositionMarker", kCoreModule, [](auto& t) {
        t.Field("_radius", &PositionMarker::_radius)
            .Field("_colour", &PositionMarker::_colour)
            .Field("_icon", &PositionMarker::_icon);
    });
    // The stage matters: run after a scene had set its service instance, this hook would clear
    // that live instance.
    engine::StartupHooks::Add(engine::StartupStage::BeforeSceneLoad, "GizmoUtilsService.RuntimeInitOnLoad",
                              [] { GizmoUtilsService::RuntimeInitOnLoad(); });
}

}  // namespace TavikCommon
