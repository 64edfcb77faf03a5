/*
 * Places a UI element once, at Start, by projecting a world object through the current camera and
 * scaling the result to the canvas height. It needs the canvas scaler, source and target set
 * beforehand, and a camera service that already has a current camera.
 */
#include "game/front-end/screen/set_ui_position_from_game_object.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

void SetUIPositionFromGameObject::Start() {
    engine::RectTransform* element = target.Get();
    const engine::CanvasScaler* scaler = canvasScaler.Get();
    // A missing target or scaler ends quietly, while a missing source or camera is logged.
    if (element == nullptr || scaler == nullptr) return;
    const engine::Transform* from = source.Get();
    if (from == nullptr) {
        D::Error("UI", "SetUIPositionFromGameObject has no source object to follow", this);
        return;
    }
    const engine::Ref<CameraService> cameras = CameraService::Instance();
    const engine::Camera* camera = cameras ? cameras->GetCurrentCamera() : nullptr;
    if (camera == nullptr) {
        D::Error("UI", "SetUIPositionFromGameObject: no current camera to place the element by", this);
        return;
    }
    // Viewport y runs from 0 at the bottom of the view to 1 at the top, so 0.25 on a canvas 1920
    // high gives 480. The element's x is kept.
    const float v = camera->WorldToViewportPoint(from->position()).y;
    element->SetAnchoredPosition({element->anchoredPosition().x, v * scaler->rect().height});
}

void SetUIPositionFromGameObject::RegisterType(engine::TypeBuilder<SetUIPositionFromGameObject>& builder) {
    builder.Field("canvasScaler", &SetUIPositionFromGameObject::canvasScaler)
        .Field("source", &SetUIPositionFromGameObject::source)
        .Field("target", &SetUIPositionFromGameObject::target);
}
