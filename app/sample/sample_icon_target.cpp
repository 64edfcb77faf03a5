/*
 * Creates one render texture in Awake, sets it on the camera and raw image found on the same
 * object, and destroys it along with the component.
 */
#include "app/sample/sample_icon_target.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"

void SampleIconTarget::Awake() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    auto* image = gameObject()->GetComponent<engine::RawImage>();
    if (camera == nullptr && image == nullptr) return;
    // The sizes are held to at least 1, so a width of 0 still gives a texture one pixel wide.
    _target = engine::RenderTexture::Create(std::max(1, width), std::max(1, height));
    _target->name = gameObject()->name + " Target";
    if (camera != nullptr) camera->targetTexture = _target.Get();
    if (image != nullptr) image->texture = _target.Get();
}

void SampleIconTarget::OnDestroy() {
    if (engine::RenderTexture* target = _target.Get()) engine::Object::Destroy(target);
}

void SampleIconTarget::RegisterType(engine::TypeBuilder<SampleIconTarget>& builder) {
    builder.Field("width", &SampleIconTarget::width).Field("height", &SampleIconTarget::height);
}
