/*
 * Describes the camera types to the reflection system in one straight pass: an enum, plain records
 * and components, each under a string name. Where a lambda is passed, it pairs member names with
 * C++ member pointers. Value types come ahead of the types that use them, as with ZoomLevels
 * before AspectRatioInfo and Easer before CameraPanController. The strings are separate from the
 * C++ identifiers, so renaming a member leaves its registered name alone, while editing a string
 * changes the name that lookups must use and still compiles.
 */
#include "game/world/camera/register_camera_types.h"

#include "game/foundation/services/registration.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_matrix_transition.h"
#include "game/world/camera/camera_pan_bounds.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/camera_pan_follower.h"
#include "game/world/camera/camera_post_render.h"
#include "game/world/camera/camera_region.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/camera_shake.h"
#include "game/world/camera/camera_target.h"
#include "game/world/camera/camera_target_proxy.h"
#include "game/world/camera/easer.h"
#include "game/world/camera/final_cycle_out_parameters.h"
#include "game/world/camera/frustum_modifier.h"
#include "game/world/camera/render_and_dispose.h"
#include "game/world/camera/zoom_controller.h"

void RegisterCameraTypes() {
    using AspectRatioInfo = CameraService::AspectRatioInfo;
    using ZoomLevels = AspectRatioInfo::ZoomLevels;
    // The registered name spells the nesting with dots where C++ uses ::. The enum goes ahead of
    // the record below because GetZoomLevel takes one as its argument.
    RegisterEnum<ZoomLevels>("CameraService.AspectRatioInfo.ZoomLevels");
    RegisterRecord<AspectRatioInfo>("CameraService.AspectRatioInfo", [](auto& t) {
        // The member pointers are handed over without a cast, so each method named here must have
        // a single overload; adding a second GetZoomLevel would make its address ambiguous and
        // stop this from compiling.
        t.Field("name", &AspectRatioInfo::name)
            .Field("color", &AspectRatioInfo::color)
            .Field("aspectRatio", &AspectRatioInfo::aspectRatio)
            .Field("numHorizontalBlocks", &AspectRatioInfo::numHorizontalBlocks)
            .Field("closeZoom", &AspectRatioInfo::closeZoom)
            .Field("mediumCloseZoom", &AspectRatioInfo::mediumCloseZoom)
            .Field("plinthZoom", &AspectRatioInfo::plinthZoom)
            .Field("wideZoom", &AspectRatioInfo::wideZoom)
            .Field("levelSelectWideZoom", &AspectRatioInfo::levelSelectWideZoom)
            .Field("titleScreenZoom", &AspectRatioInfo::titleScreenZoom)
            .Field("rotatorsTutWelcomeChildZoom", &AspectRatioInfo::rotatorsTutWelcomeChildZoom)
            .Method("GetZoomLevel", &AspectRatioInfo::GetZoomLevel, {"zoomLevel"})
            .Method("GetCameraSize", &AspectRatioInfo::GetCameraSize);
    });
    RegisterComponent<CameraService>("CameraService");
    // Only methods are listed, so this registration offers the region's dimensions through getters
    // and exposes no stored field. The braces after a method pointer name its parameters in
    // declaration order, here the single "position".
    RegisterComponent<CameraRegion>("CameraRegion", [](auto& t) {
        t.Method("GetReducedWidth", &CameraRegion::GetReducedWidth)
            .Method("GetReducedHeight", &CameraRegion::GetReducedHeight)
            .Method("GetWidth", &CameraRegion::GetWidth)
            .Method("GetHeight", &CameraRegion::GetHeight)
            .Method("CalculateClosestPointInsideRegion", &CameraRegion::CalculateClosestPointInsideRegion,
                    {"position"});
    });
    RegisterComponent<CameraController>("CameraController");
    // From here to CameraPostRender the calls pass no member list, although
    // RegisterCameraTargetTypes uses the same seven names. That function has to run earlier for
    // scene logic to find operations such as LookAt; adding a move to CameraTarget means listing
    // it in its RegisterType, not here.
    RegisterComponent<CameraTarget>("CameraTarget");
    RegisterComponent<CameraTargetProxy>("CameraTargetProxy");
    RegisterComponent<CameraShake>("CameraShake");
    RegisterComponent<CameraMatrixTransition>("CameraMatrixTransition");
    RegisterComponent<FrustumModifier>("FrustumModifier");
    RegisterComponent<RenderAndDispose>("RenderAndDispose");
    RegisterComponent<CameraPostRender>("CameraPostRender");
    // The snap's curve is scene data, so the easer is a stored record of the controller.
    RegisterRecord<Easer>("Easer", [](auto& t) { t.Field("curve", &Easer::curve); });
    RegisterComponent<CameraPanController>("CameraPanController", [](auto& t) {
        // The four fields are the controller's settings and references, among them zoomSnapEaser,
        // whose type is the Easer record registered just above. The camera mode and input
        // operations are listed as methods, and zoom is exposed through Property instead of Field,
        // which keeps it apart from the plain data members.
        t.Field("mouseScrollWheelZoomSensitivity", &CameraPanController::mouseScrollWheelZoomSensitivity)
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
    });
    RegisterComponent<CameraPanBounds>("CameraPanBounds", [](auto& t) {
        // OnScreenSizeChanged is registered here and on CameraPanController under the same name,
        // but as two independent entries, so a rename has to be made in both places to keep them
        // matching.
        t.Field("size", &CameraPanBounds::size)
            .Method("OnScreenSizeChanged", &CameraPanBounds::OnScreenSizeChanged);
    });
    RegisterComponent<CameraPanFollower>(
        "CameraPanFollower", [](auto& t) { t.Field("zoomRatio", &CameraPanFollower::zoomRatio); });
    // The record first: the controller's FinalCycleOut takes it by value.
    RegisterRecord<FinalCycleOutParameters>("FinalCycleOutParameters", [](auto& t) {
        // speedCurve and speedCurveDuration belong together: the curve is read over normalised
        // time and the duration gives its length in seconds, so with a duration of 4 the curve's
        // midpoint falls at 2 s.
        t.Field("indexOfEndChunk", &FinalCycleOutParameters::indexOfEndChunk)
            .Field("maxSpeed", &FinalCycleOutParameters::maxSpeed)
            .Field("speedCurve", &FinalCycleOutParameters::speedCurve)
            .Field("speedCurveDuration", &FinalCycleOutParameters::speedCurveDuration)
            .Field("sizeToRemoveChunks", &FinalCycleOutParameters::sizeToRemoveChunks);
    });
    // No member list is passed, so this call by itself names none of the controller's operations,
    // FinalCycleOut included.
    RegisterComponent<ZoomController>("ZoomController");
}
