/*
 * Start takes the image from the component's own object and gives it the sprite in android_Icon,
 * so that field must be filled before Start runs; without an image it logs an error and stops.
 */
#include "game/front-end/screen/set_platform_icon.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "tavik-common/core/Console/d.h"

void SetPlatformIcon::Start() {
    _image = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
    if (!_image) {
        D::Error("UI", "SetPlatformIcon needs an image on its own object", this);
        return;
    }
    _image->sprite = android_Icon;
}

void SetPlatformIcon::RegisterType(engine::TypeBuilder<SetPlatformIcon>& builder) {
    builder.Field("iOS_Icon", &SetPlatformIcon::iOS_Icon)
        .Field("android_Icon", &SetPlatformIcon::android_Icon);
}
