/*
 * Shows a ping on a face with up to two particle systems, one placed in the world and one just in
 * front of the camera. PlayNavPing stores the face and starts both; LateUpdate then repositions
 * them each frame for as long as a face is stored. The face is a plain pointer this class does not
 * own, so it is looked up in the service's list before it is read.
 */
#include "game/world/nav/nav_indicator.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/math/quaternion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

void NavIndicator::Awake() {
    _instance = engine::Ref<NavIndicator>(this);
}

void NavIndicator::Start() {
    // The camera's own forward: with a camera service the rig's root stands for its place, not its view.
    if (const engine::Camera* camera = CameraUtil::GetCamera(); camera != nullptr) {
        // Taken once at the start, so a camera that turns later does not change the pull. Without
        // a camera the direction stays zero and the ping is not pulled.
        _cameraDirection = camera->transform()->forward();
    }
    AudioEventManager::RegisterObject(gameObject());
}

void NavIndicator::OnDestroy() {
    // Only the current instance clears the reference, so an indicator that was replaced does not
    // take its successor down with it.
    if (_instance.Get() == this) _instance = {};
}

void NavIndicator::LateUpdate() {
    if (_navFace != nullptr) UpdateParticleSystemPositions();
}

void NavIndicator::PlayNavPing(NavFace* face) {
    if (face == nullptr) return;
    _navFace = face;
    if (worldSpaceParticle.Get() != nullptr) worldSpaceParticle->Play();
    if (panSpaceParticles.Get() != nullptr) panSpaceParticles->Play();
    // Must follow the Play calls: this update drops the face when neither system is playing.
    UpdateParticleSystemPositions();
    AudioEventManager::PostEvent(positiveAudioEvent, gameObject());
}

void NavIndicator::UpdateParticleSystemPositions() {
    if (_navFace == nullptr) return;
    // Faces are not engine objects: one whose host went away is only known by leaving the graph.
    engine::Ref<NavService> service = NavService::Instance();
    // Only the pointer value is compared here; nothing is read through it until it is found in the
    // graph.
    if (service.Get() == nullptr || std::find(service->navFaces().begin(), service->navFaces().end(),
                                              _navFace) == service->navFaces().end()) {
        _navFace = nullptr;
        return;
    }
    const engine::Vector3 position =
        _navFace->worldPosition +
        CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
            CharacterLocomotionUtil::CalculateDepthOffsetOfFace(_navFace, true, nullptr));
    if (engine::ParticleSystem* world = worldSpaceParticle.Get(); world != nullptr) {
        world->transform()->SetPosition(position - _cameraDirection * kCameraPull);
        world->transform()->SetRotation(
            engine::Quaternion::LookRotation(_navFace->worldNormal, engine::Vector3::up));
    }
    if (panSpaceParticles.Get() != nullptr && panSpaceRoot.Get() != nullptr) {
        if (engine::Camera* camera = engine::Camera::main(); camera != nullptr) {
            // In camera space x and y stay and only the depth is replaced: with a near plane at
            // 0.3 the ping sits at 1.3.
            engine::Vector3 local = camera->transform()->InverseTransformPoint(position);
            local.z = camera->nearClipPlane + kFrontDepthBeyondNearClip;
            panSpaceRoot->SetPosition(camera->transform()->TransformPoint(local));
        }
    }
    const bool worldPlaying = worldSpaceParticle.Get() != nullptr && worldSpaceParticle->isPlaying();
    const bool frontPlaying = panSpaceParticles.Get() != nullptr && panSpaceParticles->isPlaying();
    // A system that is not assigned counts as stopped, so it cannot hold the face.
    if (!worldPlaying && !frontPlaying) _navFace = nullptr;
}

void NavIndicator::Clear() {
    // Removes the particles but leaves the stored face alone; the update lets go of it.
    if (worldSpaceParticle.Get() != nullptr) worldSpaceParticle->Clear();
    if (panSpaceParticles.Get() != nullptr) panSpaceParticles->Clear();
}

void NavIndicator::RegisterType(engine::TypeBuilder<NavIndicator>& builder) {
    builder.Field("worldSpaceParticle", &NavIndicator::worldSpaceParticle)
        .Field("panSpaceParticles", &NavIndicator::panSpaceParticles)
        .Field("panSpaceRoot", &NavIndicator::panSpaceRoot)
        .Field("positiveAudioEvent", &NavIndicator::positiveAudioEvent)
        .Field("negativeAudioEvent", &NavIndicator::negativeAudioEvent)
        .Method("Clear", &NavIndicator::Clear);
}
