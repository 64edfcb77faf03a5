/*
 * Enters photo mode's components, enums and capture record in the type registry under fixed
 * strings. Data finds them by these strings, so renaming a C++ type leaves its string as it is.
 * CaptureScreenshot is registered as a record, and its fields and methods are listed here.
 */
#include "game/front-end/photo/register_photo_types.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "game/editions/analytics/events/screenshot_shared_event.h"
#include "game/foundation/services/registration.h"
#include "game/front-end/photo/camera_menu_controller.h"
#include "game/front-end/photo/camera_menu_input.h"
#include "game/front-end/photo/canvas_mesh.h"
#include "game/front-end/photo/capture_screenshot.h"
#include "game/front-end/photo/social_network_service.h"

void RegisterPhotoTypes() {
    RegisterComponent<CameraMenuController>("CameraMenuController");
    // The capture rectangle is not listed, so it comes from the constructor and SetCaptureRect
    // alone.
    RegisterRecord<CaptureScreenshot>("CaptureScreenshot", [](auto& t) {
        t.Field("screenshotPreview", &CaptureScreenshot::screenshotPreview)
            .Field("mandalaScreenshot", &CaptureScreenshot::mandalaScreenshot)
            .Field("lastScreenshotLocation", &CaptureScreenshot::lastScreenshotLocation)
            .Method("SaveScreenshotToDisk", &CaptureScreenshot::SaveScreenshotToDisk)
            .Method("CaptureMandalaToTexture", &CaptureScreenshot::CaptureMandalaToTexture)
            .Method("SaveMandalaTextureToDisk", &CaptureScreenshot::SaveMandalaTextureToDisk)
            .Method("CleanUp", &CaptureScreenshot::CleanUp);
    });
    RegisterEnum<CameraMenuController::CaptureSize>("CameraMenuController.CaptureSize");
    RegisterEnum<CameraMenuController::ImageSource>("CameraMenuController.ImageSource");
    RegisterEnum<ScreenshotSharedEvent::ShareResult>("ScreenshotSharedEvent.ShareResult");
    RegisterComponent<CameraMenuInput>("CameraMenuInput");
    RegisterComponent<SocialNetworkService>("SocialNetworkService");
    // The second type argument is the direct base of CanvasMesh and must follow the class
    // declaration if that changes.
    RegisterComponent<CanvasMesh, engine::MaskableGraphic>("CanvasMesh");
}
