/*
 * Places the object once, on its first update, by casting a ray through the screen's origin pixel
 * onto a plane that faces the camera; after that it just answers touches. A tap arrives in OnTap,
 * which runs the click list held in the scene data.
 */
#include "game/front-end/kvr/kvr_diorama_button.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/plane.h"
#include "engine/math/ray.h"
#include "engine/reflect/type_builder.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

void KVRDioramaButton::Update() {
    if (_positionUpdated) return;
    // Set before the placement is tried, so a missing camera or parent is reported once and not
    // tried again on later frames.
    _positionUpdated = true;
    PlaceAtScreenCorner();
}

void KVRDioramaButton::PlaceAtScreenCorner() {
    const engine::Ref<CameraService> cameras =
        CameraService::IsValid() ? CameraService::Instance() : engine::Ref<CameraService>();
    const engine::Camera* camera = cameras ? cameras->GetCurrentCamera() : nullptr;
    const engine::Transform* parent = _buttonParent.Get();
    if (camera == nullptr || parent == nullptr) {
        D::Error("KVRDiorama",
                 std::string("The diorama button stays where the scene put it: it has no ") +
                     (camera == nullptr ? "game camera." : "button parent."),
                 gameObject());
        return;
    }
    const engine::Vector3 normal = camera->transform()->forward().normalized();
    // With the camera's forward as normal, the whole plane lies at the parent's depth: a parent 10
    // units ahead puts the button 10 units ahead too, out at the corner.
    const engine::Plane plane(normal, parent->position());
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(0.0f, 0.0f, 0.0f));
    // The plane's ray cast leaves the distance at 0 for a ray parallel to it: the ray's origin then.
    float distance = 0.0f;
    plane.Raycast(ray, distance);
    transform()->SetPosition(ray.GetPoint(distance));
    // This must follow the world placement, which would overwrite it. The offset counts in the
    // space of the transform's own parent, so that parent's rotation and scale apply to it.
    transform()->SetLocalPosition(transform()->localPosition() + _localOffset);
}

void KVRDioramaButton::OnTap(GameTouch&) {
    _onClick.Invoke();
}

std::string KVRDioramaButton::GetDriverName() {
    return gameObject()->name;
}

void KVRDioramaButton::RegisterType(engine::TypeBuilder<KVRDioramaButton>& builder) {
    builder.Field("buttonEnabled", &KVRDioramaButton::buttonEnabled)
        .Field("_buttonParent", &KVRDioramaButton::_buttonParent)
        .Field("_localOffset", &KVRDioramaButton::_localOffset)
        .Field("_onClick", &KVRDioramaButton::_onClick);
}
