#include "app/sample/sample_icon_target.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/render_texture.h"

void SampleIconTarget::Awake() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    _target = engine::RenderTexture::Create(std::max(1, width), std::max(1, height));
    _target->name = gameObject()->name + " Target";
    camera->targetTexture = _target.Get();
}

void SampleIconTarget::OnDestroy() {
    if (engine::RenderTexture* target = _target.Get()) engine::Object::Destroy(target);
}

void SampleIconTarget::RegisterType(engine::TypeBuilder<SampleIconTarget>& builder) {
    builder.Field("width", &SampleIconTarget::width).Field("height", &SampleIconTarget::height);
}
