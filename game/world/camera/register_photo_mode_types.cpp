/*
 * Describes photo mode's behaviours and the easer record to the type registry. One function runs
 * four independent blocks, each behind an Unregistered check, so a repeated call or a partly
 * filled registry gets just the missing types. The easer goes in ahead of the controller that
 * holds it as a field.
 */
#include "game/world/camera/register_photo_mode_types.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/camera/camera_pan_bounds.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_pan_follower.h"
#include "game/world/camera/easer.h"

// The registered strings are lookup keys: after a C++ rename, lookups by name go on working as
// long as the string stays the same.
void RegisterPhotoModeTypes() {
    using engine::Unregistered;
    // The snap's curve is scene data, so the easer is a stored record of the controller.
    if (Unregistered<Easer>())
        engine::TypeRegistry::Register<Easer>("Easer", std::string(kGameModule))
            .Field("curve", &Easer::curve);
    // zoomSnapEaser has the record type registered above, so that block stays first.
    // SetHasMouseWheelFocus takes an argument and therefore also lists its name, "focus". zoom is
    // published as a property, apart from the fields.
    if (Unregistered<CameraPanController>())
        engine::TypeRegistry::Register<CameraPanController>("CameraPanController", std::string(kGameModule))
            .Base<engine::Behaviour>()
            .Field("mouseScrollWheelZoomSensitivity", &CameraPanController::mouseScrollWheelZoomSensitivity)
            .Field("rubberBandAllowance", &CameraPanController::rubberBandAllowance)
            .Field("bounds", &CameraPanController::bounds)
            .Field("zoomSnapEaser", &CameraPanController::zoomSnapEaser)
            .Method("EnableCameraMode", &CameraPanController::EnableCameraMode)
            .Method("DisableCameraMode", &CameraPanController::DisableCameraMode)
            .Method("RestoreAndDisableCameraMode", &CameraPanController::RestoreAndDisableCameraMode)
            .Method("QuickRestoreAndDisableCameraMode",
                    &CameraPanController::QuickRestoreAndDisableCameraMode)
            .Method("ZoomOut", &CameraPanController::ZoomOut)
            .Method("OnScreenSizeChanged", &CameraPanController::OnScreenSizeChanged)
            .Method("SetHasMouseWheelFocus", &CameraPanController::SetHasMouseWheelFocus, {"focus"})
            .Method("UpdateIsMouseWheelAllowed", &CameraPanController::UpdateIsMouseWheelAllowed)
            .Method("EnableInput", &CameraPanController::EnableInput)
            .Method("DisableInput", &CameraPanController::DisableInput)
            .Method("IsInCameraMode", &CameraPanController::IsInCameraMode)
            .Method("GetCurrentZoomLevel", &CameraPanController::GetCurrentZoomLevel)
            .Property("zoom", &CameraPanController::zoom);
    if (Unregistered<CameraPanBounds>())
        engine::TypeRegistry::Register<CameraPanBounds>("CameraPanBounds", std::string(kGameModule))
            .Base<engine::Behaviour>()
            .Field("size", &CameraPanBounds::size)
            .Method("OnScreenSizeChanged", &CameraPanBounds::OnScreenSizeChanged);
    // The follower publishes a single field and no methods, so by name it can be given a ratio but
    // not called.
    if (Unregistered<CameraPanFollower>())
        engine::TypeRegistry::Register<CameraPanFollower>("CameraPanFollower", std::string(kGameModule))
            .Base<engine::Behaviour>()
            .Field("zoomRatio", &CameraPanFollower::zoomRatio);
}
