#include "game/front-end/photo/register_photo_types.h"

#include "game/foundation/services/registration.h"
#include "game/front-end/photo/camera_menu_controller.h"

void RegisterPhotoTypes() {
    RegisterComponent<CameraMenuController>("CameraMenuController");
}
