/*
 * Registers the transform marker, its two enums and its three editable fields under text names.
 */
#include "game/devtools/register_devtools_types.h"

#include "game/devtools/transform_marker.h"
#include "game/foundation/services/registration.h"

void RegisterDevtoolsTypes() {
    // The enums are registered ahead of the component that declares them.
    RegisterEnum<TransformMarker::GizmoTypes>("TransformMarker.GizmoTypes");
    RegisterEnum<TransformMarker::ColorTypes>("TransformMarker.ColorTypes");
    RegisterComponent<TransformMarker>("TransformMarker", [](auto& t) {
        t.Field("gizmoType", &TransformMarker::gizmoType)
            .Field("color", &TransformMarker::color)
            .Field("scale", &TransformMarker::scale);
    });
}
