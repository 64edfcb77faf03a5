#include "game/front-end/photo/camera_menu_controller.h"

#include "engine/reflect/type_builder.h"

void CameraMenuController::RegisterType(engine::TypeBuilder<CameraMenuController>& builder) {
    builder.Method("ShowCaptureUIFromLevelComplete", &CameraMenuController::ShowCaptureUIFromLevelComplete)
        .Method("ShowMandalaPreview", &CameraMenuController::ShowMandalaPreview);
}
