/*
 * Moves a hex piece after the finger and measures the drag. TouchBegan claims the shared
 * activeTouchHex slot and stores the camera and the piece's depth; DragStep works from both until
 * TouchEnded frees the slot and checks the drawn length. The length and the finished flag are
 * static, so all pieces add to one total.
 */
#include "game/logic/ending/touch_hex.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/input/game_touch.h"
#include "game/world/camera/camera_service.h"

namespace GameLogic {

engine::Ref<TouchHex> TouchHex::activeTouchHex;
bool TouchHex::hexHasHappened = false;
float TouchHex::normalizedDrawnLength = 0.0f;

void TouchHex::ResetSharedState() {
    activeTouchHex = {};
    hexHasHappened = false;
    normalizedDrawnLength = 0.0f;
}

void TouchHex::Start() {
    ResetSharedState();
}

void TouchHex::TouchBegan(GameTouch& touch) {
    if (activeTouchHex || hexHasHappened) return;
    const engine::Ref<CameraService> cameras = CameraService::Instance();
    engine::Camera* camera = cameras ? cameras->GetCurrentCamera() : nullptr;
    // Without a camera the finger cannot be brought to the piece's depth: the piece is not taken.
    if (camera == nullptr) return;
    activeTouchHex = engine::Ref<TouchHex>(this);
    _isActive = true;
    _camera = camera;
    _cameraForwardDistance = camera->WorldToScreenPoint(transform()->position()).z;
}

void TouchHex::DragStep(const GameTouch& touch) {
    if (!_isActive) return;
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    // The depth stored at touch start puts the finger point as far from the camera as the piece
    // was when picked up.
    const engine::Vector3 finger = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f}) +
                                   camera->transform()->forward() * _cameraForwardDistance;
    engine::Transform* piece = transform();
    const engine::Vector3 position = piece->position();
    // Measured before the piece moves: a gap of 5 with the default length of 25 adds 0.2.
    normalizedDrawnLength += engine::Vector3::Distance(position, finger) / minLengthToFinish;
    // A 0.02 s frame with lazyfollow 0.1 closes 0.2 of the gap; the clamp keeps a frame longer
    // than lazyfollow from overshooting the finger.
    const float share = std::clamp(engine::Time::deltaTime() / lazyfollow, 0.0f, 1.0f);
    piece->SetPosition(position + (finger - position) * share);
}

void TouchHex::TouchEnded(GameTouch& touch) {
    if (!_isActive) return;
    // The length is not cleared here, so short drags add up: 0.6 and then 0.5 finish on the second
    // release.
    activeTouchHex = {};
    _isActive = false;
    if (normalizedDrawnLength >= 1.0f) hexHasHappened = true;
}

void TouchHex::RegisterType(engine::TypeBuilder<TouchHex>& builder) {
    // The static initialiser runs once, so registering the type again adds no second hook.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { ResetSharedState(); });
        return true;
    }();
    (void)hooked;
    builder.Field("minLengthToFinish", &TouchHex::minLengthToFinish)
        .Field("lazyfollow", &TouchHex::lazyfollow)
        .Method("GetDriverName", &TouchHex::GetDriverName);
}

}  // namespace GameLogic
