/*
 * Counts renders through a callback on the camera beside it and carries out the disposal once the
 * count passes the limit. OnEnable stores the camera and the callback id that OnDisable needs to
 * unhook again. The count survives a disable, so enabling again resumes it.
 */
#include "game/world/camera/render_and_dispose.h"

#include "tavik-common/core/Console/d.h"

void RenderAndDispose::OnPostRender() {
    _frameCount += 1;
    // With liveFrames at 2, renders 1 and 2 return here and render 3 disposes.
    if (_frameCount <= liveFrames) return;
    if (engine::Camera* camera = disposeCamera.Get()) camera->SetEnabled(false);
    for (const engine::Ref<engine::GameObject>& entry : disposeObjects)
        if (engine::GameObject* object = entry.Get()) engine::Object::Destroy(object);
}

void RenderAndDispose::OnEnable() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (camera == nullptr) {
        D::Error("Camera", "RenderAndDispose needs a Camera on its object; nothing will be disposed", this);
        return;
    }
    _renderedCamera = camera;
    // The callback captures a Ref rather than a raw this, so a render after the component is gone
    // finds null and does nothing.
    const engine::Ref<RenderAndDispose> self(this);
    _afterRenderId = camera->AddAfterRenderCallback([self](engine::Camera&) {
        if (RenderAndDispose* owner = self.Get()) owner->OnPostRender();
    });
}

void RenderAndDispose::OnDisable() {
    if (engine::Camera* camera = _renderedCamera.Get()) camera->RemoveAfterRenderCallback(_afterRenderId);
    _renderedCamera = nullptr;
    _afterRenderId = 0;
}

void RenderAndDispose::RegisterType(engine::TypeBuilder<RenderAndDispose>& builder) {
    builder.Field("disposeCamera", &RenderAndDispose::disposeCamera)
        .Field("disposeObjects", &RenderAndDispose::disposeObjects)
        .Field("liveFrames", &RenderAndDispose::liveFrames)
        .Field("_frameCount", &RenderAndDispose::_frameCount);
}
