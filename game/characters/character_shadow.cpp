/*
 * Places and fades a blob under a character each frame. LateUpdate asks GetShadowPlane for the
 * plane to lie on, drops a ray onto it from between the feet, aligns the mesh with the plane and
 * then scales the material's alpha by GetStrength. Start has to read the full alpha before
 * LateUpdate first overwrites it with a faded one.
 */
#include "game/characters/character_shadow.h"

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/world/nav/nav_face.h"

using engine::Quaternion;
using engine::Vector3;

void CharacterShadow::Start() {
    if (engine::MeshRenderer* mesh = shadowMesh.Get())
        if (const engine::Material* material = mesh->material()) _maxAlpha = material->color().a;
}

engine::Plane CharacterShadow::GetShadowPlane() const {
    const BaseCharacterLocomotion* locomotion = characterLocomotion.Get();
    if (locomotion == nullptr) return engine::Plane(Vector3::up, Vector3::zero);
    const Vector3 up = locomotion->transform()->up();
    const LocoStep& step = *locomotion->currentStep();
    const NavFace* face = step.currentFace();
    if (face == nullptr) return engine::Plane(up, locomotion->transform()->position());
    const Vector3 offset = CharacterLocomotionUtil::GetDepthOffsetForStep(step);
    if (face->navFaceType == NavFace::NavFaceType::Stairs) {
        // In the face's own frame (0, 1, 1) leans halfway between up and forward. It is normalised
        // so that kStairsPlaneOffset is a true distance along it.
        const Vector3 normal = (face->worldRotation * Vector3(0.0f, 1.0f, 1.0f)).normalized();
        return engine::Plane(normal, face->worldPosition + offset + normal * kStairsPlaneOffset);
    }
    return engine::Plane(up, face->worldPosition + offset);
}

float CharacterShadow::GetStrength() const {
    const BaseCharacterLocomotion* locomotion = characterLocomotion.Get();
    if (locomotion == nullptr) return 1.0f;
    const LocoStep& step = *locomotion->currentStep();
    const auto isLadder = [](const NavFace* face) {
        return face != nullptr && face->navFaceType == NavFace::NavFaceType::Ladder;
    };
    const bool fromLadder = isLadder(step.start.face);
    const bool toLadder = isLadder(step.end.face);
    if (fromLadder && toLadder) return 0.0f;
    // Progress 0.5 gives 0, 0.75 gives 0.5 and 1 gives 1; the clamp holds the first half at 0.
    if (fromLadder) return engine::Mathf::Clamp01(2.0f * step.progress - 1.0f);
    if (toLadder) return engine::Mathf::Clamp01(1.0f - 2.0f * step.progress);
    return 1.0f;
}

void CharacterShadow::LateUpdate() {
    const BaseCharacterLocomotion* locomotion = characterLocomotion.Get();
    const engine::Transform* left = leftFoot.Get();
    const engine::Transform* right = rightFoot.Get();
    engine::MeshRenderer* mesh = shadowMesh.Get();
    if (locomotion == nullptr || left == nullptr || right == nullptr || mesh == nullptr) return;

    const engine::Transform* character = locomotion->transform();
    const Vector3 up = character->up().normalized();
    const engine::Plane plane = GetShadowPlane();
    const Vector3 feet = (left->position() + right->position()) * 0.5f;
    // Starts one unit above the feet so that a plane slightly above them is still ahead of the
    // ray. If the ray misses the plane, the shadow stays at the feet.
    const engine::Ray ray(feet + up, -up);
    float enter = 0.0f;
    const Vector3 hit = plane.Raycast(ray, enter) ? ray.GetPoint(enter) : feet;

    engine::Transform* blob = mesh->transform();
    // Negated because depthOffset counts toward the camera as positive, while the helper moves
    // along the camera's forward.
    const Vector3 position =
        hit + CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(-depthOffset);
    const Vector3 along = Vector3::ProjectOnPlane(character->forward(), plane.normal);
    // LookRotation puts the local y axis on the plane's normal; the quarter turn about x then
    // brings local z there instead, so a mesh lying in its local xy plane ends up flat on the
    // ground.
    const Quaternion rotation = Quaternion::LookRotation(along, plane.normal) *
                                Quaternion::AngleAxis(90.0f, Vector3(-1.0f, 0.0f, 0.0f));
    blob->SetPositionAndRotation(position, rotation);

    // Scales from _maxAlpha, not from the current alpha, so the fade does not build up over
    // frames: 0.6 at strength 0.5 is 0.3 however often this runs.
    if (engine::Material* material = mesh->material())
        material->SetColor(material->color().WithAlpha(_maxAlpha * GetStrength()));
}

void CharacterShadow::RegisterType(engine::TypeBuilder<CharacterShadow>& builder) {
    builder.Field("characterLocomotion", &CharacterShadow::characterLocomotion)
        .Field("leftFoot", &CharacterShadow::leftFoot)
        .Field("rightFoot", &CharacterShadow::rightFoot)
        .Field("shadowMesh", &CharacterShadow::shadowMesh)
        .Field("_maxAlpha", &CharacterShadow::_maxAlpha)
        .Field("depthOffset", &CharacterShadow::depthOffset);
}
