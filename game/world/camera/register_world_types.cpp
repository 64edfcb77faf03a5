/*
 * Describes the camera service, its screen-shape types, camera targets, regions and the camera
 * controller to the type registry. The public entry point forwards to a file-local function that
 * works from the inside out: the zoom enum, then the record whose method takes it, then the
 * service that holds such records, and after them the remaining behaviours.
 */
#include "game/world/camera/register_world_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/register_foundation_types.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_region.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/camera_target.h"

namespace {

using engine::Unregistered;

// The unnamed namespace gives this function internal linkage, which keeps it distinct from the
// global RegisterCameraTypes declared in register_camera_types.h. Including that header here would
// make the unqualified call below ambiguous.
void RegisterCameraTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    using AspectRatioInfo = CameraService::AspectRatioInfo;
    using ZoomLevels = AspectRatioInfo::ZoomLevels;

    // Names are paired with explicit numbers, so the pairs have to follow the C++ enum if its
    // values change; a value of 4, for example, is known as Wide.
    if (Unregistered<ZoomLevels>())
        TypeRegistry::RegisterEnum<ZoomLevels>("CameraService.AspectRatioInfo.ZoomLevels", kGameModule,
                                               {{"Default", 0},
                                                {"Plinth", 1},
                                                {"Close", 2},
                                                {"MediumClose", 3},
                                                {"Wide", 4},
                                                {"LevelSelectWide", 5},
                                                {"TitleScreenZoom", 6},
                                                {"RotatorsTutWelcomeChild", 7}});
    if (Unregistered<AspectRatioInfo>())
        TypeRegistry::Register<AspectRatioInfo>("CameraService.AspectRatioInfo", kGameModule)
            .Field("name", &AspectRatioInfo::name)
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
    // The class adds its own members through a static RegisterType, which, being a member, can
    // also name private ones. The base is set on the same builder first, so the class function
    // extends an entry that already has Behaviour as its base.
    if (Unregistered<CameraService>()) {
        auto builder = TypeRegistry::Register<CameraService>("CameraService", kGameModule);
        builder.Base<Behaviour>();
        CameraService::RegisterType(builder);
    }
    if (Unregistered<CameraTarget>())
        TypeRegistry::Register<CameraTarget>("CameraTarget", kGameModule).Base<Behaviour>();
    if (Unregistered<CameraRegion>())
        TypeRegistry::Register<CameraRegion>("CameraRegion", kGameModule)
            .Base<Behaviour>()
            .Method("GetReducedWidth", &CameraRegion::GetReducedWidth)
            .Method("GetReducedHeight", &CameraRegion::GetReducedHeight)
            .Method("GetWidth", &CameraRegion::GetWidth)
            .Method("GetHeight", &CameraRegion::GetHeight)
            .Method("CalculateClosestPointInsideRegion", &CameraRegion::CalculateClosestPointInsideRegion,
                    {"position"});
    // Same split as for the service: name and base here, members in the class.
    if (Unregistered<CameraController>()) {
        auto builder = TypeRegistry::Register<CameraController>("CameraController", kGameModule);
        builder.Base<Behaviour>();
        CameraController::RegisterType(builder);
    }
}

}  // namespace

void RegisterWorldTypes() {
    RegisterCameraTypes();
}
