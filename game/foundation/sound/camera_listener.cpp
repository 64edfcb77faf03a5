/*
 * Splits the work into a rare lookup and a copy per frame. The scene load callback asks the camera
 * service for the current camera and keeps its transform; LateUpdate copies that pose until the
 * next lookup. A switch to another camera between loads goes unnoticed until UpdateCurrentCamera
 * is called.
 */
#include "game/foundation/sound/camera_listener.h"

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "game/world/camera/camera_service.h"

void CameraListener::Awake() {
    _transform = transform();
    // The callback holds a Ref and tests it instead of using a bare this, so it does nothing once
    // the component is gone.
    const engine::Ref<CameraListener> self(this);
    _sceneLoadedListener =
        engine::SceneManager::AddSceneLoadedListener([self](engine::Scene&, engine::LoadSceneMode) {
            if (CameraListener* listener = self.Get()) listener->UpdateCurrentCamera();
        });
}

void CameraListener::OnDestroy() {
    if (_sceneLoadedListener != 0) engine::SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener);
    // Zero stands for no subscription, so a second call would remove nothing.
    _sceneLoadedListener = 0;
}

void CameraListener::LateUpdate() {
    engine::Transform* own = _transform.Get();
    engine::Transform* camera = _cameraTransform.Get();
    if (own == nullptr || camera == nullptr) return;
    own->SetPosition(camera->position());
    own->SetRotation(camera->rotation());
}

void CameraListener::UpdateCurrentCamera() {
    _cameraTransform = nullptr;
    if (!CameraService::IsValid()) return;
    if (engine::Camera* camera = CameraService::Instance()->GetCurrentCamera())
        _cameraTransform = camera->transform();
}
