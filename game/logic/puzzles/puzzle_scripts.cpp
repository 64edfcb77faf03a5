/*
 * Independent behaviours for puzzle objects that read sliders, rotators, transforms or characters
 * and respond by turning, moving, showing or recolouring scene objects. Nearly all the work is
 * done by polling in Update or LateUpdate, with little state kept between frames.
 * InvertRotationController depends on Start having collected its renderers, and
 * PrideMultistableRotator has no update of its own: PrideMultistableController calls its
 * SetRegularNav. The seesaw, the asteroid and the character matcher scale their steps by frame
 * time, while the others apply their result at once.
 */
#include "game/logic/puzzles/puzzle_scripts.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/nav/character_nav_detector.h"
#include "game/world/nav/nav_face.h"

namespace GameLogic {

// ---- InvertRotationController -------------------------------------------------------------------------

namespace {

// A snapshot of the renderers enabled at the time of the call: one enabled later is not picked up,
// and one disabled later stays in the list. A null parent gives an empty list, which
// FollowRotation passes over.
std::vector<engine::Ref<engine::Renderer>> ActiveRenderersUnder(const engine::Transform* parent) {
    std::vector<engine::Ref<engine::Renderer>> out;
    if (parent == nullptr) return out;
    std::vector<engine::Renderer*> found;
    parent->gameObject()->GetComponentsInChildren(found);
    for (engine::Renderer* renderer : found)
        if (renderer->enabled()) out.emplace_back(renderer);
    return out;
}

void FollowRotation(const std::vector<engine::Ref<engine::Renderer>>& renderers, const Mover* source) {
    if (source == nullptr) return;
    // The local rotation is copied unchanged, so each renderer turns within its own parent's space
    // and need not match the source in world space.
    const engine::Quaternion rotation = source->transform()->localRotation();
    for (const engine::Ref<engine::Renderer>& renderer : renderers)
        if (renderer) renderer->transform()->SetLocalRotation(rotation);
}

void Show(engine::Transform* shown, engine::Transform* hidden) {
    if (shown != nullptr) shown->gameObject()->SetActive(true);
    if (hidden != nullptr) hidden->gameObject()->SetActive(false);
}

}  // namespace

// Replaces any lists stored with the scene, so edits to the stored lists have no effect once this
// has run.
void InvertRotationController::Start() {
    normalChildren = ActiveRenderersUnder(normalParent.Get());
    invertedChildren = ActiveRenderersUnder(invertedParent.Get());
}

void InvertRotationController::LateUpdate() {
    if (normalSource && normalSource->IsMoving()) Show(normalParent.Get(), invertedParent.Get());
    // Second, so the inverted copy wins when both move.
    if (invertedSource && invertedSource->IsMoving()) Show(invertedParent.Get(), normalParent.Get());
    // Both sets follow their source whether shown or not, so a hidden copy is already in the right
    // pose when it is switched on. While neither source moves, the visible copy stays as it was.
    FollowRotation(normalChildren, normalSource.Get());
    FollowRotation(invertedChildren, invertedSource.Get());
}

void InvertRotationController::RegisterType(engine::TypeBuilder<InvertRotationController>& builder) {
    builder.Field("normalSource", &InvertRotationController::normalSource)
        .Field("invertedSource", &InvertRotationController::invertedSource)
        .Field("normalParent", &InvertRotationController::normalParent)
        .Field("invertedParent", &InvertRotationController::invertedParent)
        .Field("normalChildren", &InvertRotationController::normalChildren)
        .Field("invertedChildren", &InvertRotationController::invertedChildren);
}

// ---- RotatorDepthController ---------------------------------------------------------------------------

namespace {
// Opposite unit vectors along a horizontal diagonal. ArmSide uses only the sign of the dot
// product: a forward of (0, 0, 1) gives about +0.71 against the left one and -0.71 against the
// right one.
constexpr engine::Vector3 kLeftDirection{-0.70710677f, 0.0f, 0.70710677f};
constexpr engine::Vector3 kRightDirection{0.70710677f, 0.0f, -0.70710677f};
}  // namespace

void RotatorDepthController::Update() {
    PositionArm(armAForward.Get(), kLeftDirection, armA.Get(), true);
    PositionArm(armBForward.Get(), kRightDirection, armB.Get(), false);
    // The second pair is optional, and armCForward alone decides for both of its arms.
    if (armCForward) {
        PositionArm(armCForward.Get(), kLeftDirection, armC.Get(), true);
        PositionArm(armDForward.Get(), kRightDirection, armD.Get(), false);
    }
}

float RotatorDepthController::ArmSide(const engine::Vector3& forward, const engine::Vector3& direction,
                                      float multiplier) {
    // A forward exactly at right angles to the direction counts as the negative side.
    return engine::Vector3::Dot(forward, direction) > 0.0f ? multiplier : -multiplier;
}

void RotatorDepthController::PositionArm(const engine::Transform* forward, const engine::Vector3& direction,
                                         engine::Transform* arm, bool leftArm) {
    if (forward == nullptr || arm == nullptr) return;
    const float s = ArmSide(forward->forward(), direction, multiplier);
    // Sets the position instead of adding to it, so repeated calls do not drift. The arm has two
    // possible places: with offsetVector (0, 0, 1) and multiplier 0.5, local z is 0.5 or -0.5.
    arm->SetLocalPosition(offsetVector * s);
    // Arms A and B are tested against opposite directions, so the swap by leftArm gives arms that
    // point the same way the same material. With a positive multiplier, a forward along
    // kLeftDirection makes s positive for A and negative for B, and both take leftMaterial. A
    // negative multiplier would exchange the materials.
    engine::Material* material =
        ((s > 0.0f && leftArm) || (s < 0.0f && !leftArm)) ? leftMaterial.Get() : rightMaterial.Get();
    // The list is a member reused for each arm, so it is emptied before the next arm's renderers
    // are gathered.
    _renderers.clear();
    arm->gameObject()->GetComponentsInChildren(_renderers);
    for (engine::Renderer* renderer : _renderers)
        if (renderer->enabled() && renderer->sharedMaterial() != material)
            renderer->SetSharedMaterial(material);
}

void RotatorDepthController::RegisterType(engine::TypeBuilder<RotatorDepthController>& builder) {
    builder.Field("armAForward", &RotatorDepthController::armAForward)
        .Field("armBForward", &RotatorDepthController::armBForward)
        .Field("armCForward", &RotatorDepthController::armCForward)
        .Field("armDForward", &RotatorDepthController::armDForward)
        .Field("armA", &RotatorDepthController::armA)
        .Field("armB", &RotatorDepthController::armB)
        .Field("armC", &RotatorDepthController::armC)
        .Field("armD", &RotatorDepthController::armD)
        .Field("multiplier", &RotatorDepthController::multiplier)
        .Field("leftMaterial", &RotatorDepthController::leftMaterial)
        .Field("rightMaterial", &RotatorDepthController::rightMaterial)
        .Field("offsetVector", &RotatorDepthController::offsetVector);
}

// ---- SeesawController ---------------------------------------------------------------------------------

float SeesawController::Moment(const BaseCharacterLocomotion* character) const {
    // A character off the detector's nav adds no weight. Otherwise the moment is the local x of
    // its step, so the two sides of the pivot have opposite signs.
    if (character == nullptr || !detector || !detector->IsCharacterOnNav(character)) return 0.0f;
    return transform()->InverseTransformPoint(character->currentStep()->GetCurrentWorldPosition()).x;
}

float SeesawController::TargetAngle(float moment) const {
    const float sign = moment >= 0.0f ? 1.0f : -1.0f;
    const float a = std::abs(moment);
    // Up to a moment of 1 the tilt grows evenly to minAngle, then by sensitivity per unit up to
    // maxAngle. With minAngle 5, sensitivity 2 and maxAngle 12, a moment of 0.5 tilts 2.5 degrees,
    // 3 tilts 9 and 10 is held at 12.
    const float tilt =
        a <= 1.0f ? minAngle * a : std::clamp(minAngle + sensitivity * (a - 1.0f), 0.0f, maxAngle);
    // A negative turn about forward lowers the positive x side, so the seesaw sinks towards the
    // weight.
    return -sign * tilt;
}

void SeesawController::Update() {
    // The moments add up, so characters at 2 and -2 cancel out and the target is level.
    const float moment = Moment(char1.Get()) + Moment(char2.Get());
    const engine::Quaternion target =
        engine::Quaternion::AngleAxis(TargetAngle(moment), engine::Vector3::forward);
    // The target is a pure turn about the local forward axis, so any tilt authored about another
    // axis is gradually turned away as well.
    transform()->SetLocalRotation(engine::Quaternion::RotateTowards(transform()->localRotation(), target,
                                                                    speed * engine::Time::deltaTime()));
}

void SeesawController::RegisterType(engine::TypeBuilder<SeesawController>& builder) {
    builder.Field("speed", &SeesawController::speed)
        .Field("sensitivity", &SeesawController::sensitivity)
        .Field("minAngle", &SeesawController::minAngle)
        .Field("maxAngle", &SeesawController::maxAngle)
        .Field("detector", &SeesawController::detector)
        .Field("char1", &SeesawController::char1)
        .Field("char2", &SeesawController::char2);
}

// ---- The two-reading figure ---------------------------------------------------------------------------

namespace {
// A detector is put out of use by moving it here, in its parent's space, and not by deactivating
// it.
const engine::Vector3 kFarAway{1000.0f, 1000.0f, 1000.0f};

void PlaceDetector(CharacterNavDetector* detector, const engine::Vector3& localPosition) {
    if (detector != nullptr) detector->transform()->SetLocalPosition(localPosition);
}
}  // namespace

bool PrideMultistableRotator::IsInverted() const {
    if (!rotator) return false;
    // Flooring before the conversion keeps negative angles in steps of equal width: 30 gives step
    // 0, 90 gives 1 and -30 gives -1. Plain truncation would put -30 in step 0 with the rest
    // angle.
    const long steps = std::lround(std::floor(rotator->currentAngle() / 60.0f));
    // Even steps regular, so the rest angle shows the regular reading.
    return steps % 2 != 0;
}

// Takes the reading once for both detectors, so exactly one is meant for the local origin and the
// other for the far point.
void PrideMultistableRotator::SetRegularNav() {
    const bool inverted = IsInverted();
    PlaceDetector(regularNavDetector.Get(), inverted ? kFarAway : engine::Vector3{});
    PlaceDetector(invertedNavDetector.Get(), inverted ? engine::Vector3{} : kFarAway);
}

void PrideMultistableRotator::RegisterType(engine::TypeBuilder<PrideMultistableRotator>& builder) {
    builder.Field("rotator", &PrideMultistableRotator::rotator)
        .Field("regularNavDetector", &PrideMultistableRotator::regularNavDetector)
        .Field("invertedNavDetector", &PrideMultistableRotator::invertedNavDetector)
        .Method("IsInverted", &PrideMultistableRotator::IsInverted)
        .Method("SetRegularNav", &PrideMultistableRotator::SetRegularNav);
}

void PrideMultistableController::Update() {
    // While no character is on the static chunk, the detectors stay where they were last placed,
    // even if the rotators turn.
    if (!staticChunkNavDetector || !staticChunkNavDetector->IsCharacterOnNav()) return;
    for (const engine::Ref<PrideMultistableRotator>& rotator : prideMultistableRotators)
        if (rotator) rotator->SetRegularNav();
}

void PrideMultistableController::RegisterType(engine::TypeBuilder<PrideMultistableController>& builder) {
    builder.Field("staticChunkNavDetector", &PrideMultistableController::staticChunkNavDetector)
        .Field("prideMultistableRotators", &PrideMultistableController::prideMultistableRotators);
}

// ---- Asteroid_RotateBasedOnLocalRotation --------------------------------------------------------------

namespace {
// An unassigned orientation still takes part in the blend, as the identity rotation here and as
// the world origin in PositionOf.
engine::Quaternion RotationOf(const engine::Transform* pose) {
    return pose != nullptr ? pose->rotation() : engine::Quaternion::identity;
}
engine::Vector3 PositionOf(const engine::Transform* pose) {
    return pose != nullptr ? pose->position() : engine::Vector3{};
}
}  // namespace

void Asteroid_RotateBasedOnLocalRotation::Update() {
    if (!rootObject || !triggerObject) return;
    // The trigger's up direction in the root's space gives the weights of the three poses.
    // Absolute values are used below, so pointing along an axis or against it selects the same
    // pose.
    const engine::Vector3 u = rootObject->InverseTransformDirection(triggerObject->up());
    const float ax = std::abs(u.x);
    const float ay = std::abs(u.y);
    const float az = std::abs(u.z);
    const float s = ax + ay;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Vector3 targetPosition;
    if (s > 0.0f) {
        // This works out to ay / (ax + ay): ax 0.6 and ay 0.2 give 0.25, a quarter of the way from
        // the x pose to the y pose. The test on s avoids dividing by zero when up lies along z.
        const float t = (ay - ax) / s * 0.5f + 0.5f;
        targetRotation =
            engine::Quaternion::Slerp(RotationOf(xOrientation.Get()), RotationOf(yOrientation.Get()), t);
        const engine::Vector3 x = PositionOf(xOrientation.Get());
        targetPosition = x + (PositionOf(yOrientation.Get()) - x) * std::clamp(t, 0.0f, 1.0f);
    }
    if (az > 0.0f) {
        // Likewise equal to az / (az + s), the share of the z pose over the x and y mix. When s is
        // 0 it is 1, so the identity and zero starting values are fully replaced.
        const float t2 = (az - s) / (az + s) * 0.5f + 0.5f;
        targetRotation = engine::Quaternion::Slerp(targetRotation, RotationOf(zOrientation.Get()), t2);
        targetPosition =
            targetPosition + (PositionOf(zOrientation.Get()) - targetPosition) * std::clamp(t2, 0.0f, 1.0f);
    }
    // The clamp makes a long frame land on the target instead of passing it. At speedScale 2 and a
    // frame of 0.1 seconds, a fifth of the gap is closed.
    const float share = std::clamp(engine::Time::deltaTime() * speedScale, 0.0f, 1.0f);
    engine::Transform* self = transform();
    if (engine::Quaternion::Angle(self->rotation(), targetRotation) > 0.0f)
        self->SetRotation(engine::Quaternion::Slerp(self->rotation(), targetRotation, share));
    const engine::Vector3 position = self->position();
    if (engine::Vector3::Distance(position, targetPosition) > 0.0f)
        self->SetPosition(position + (targetPosition - position) * share);
}

void Asteroid_RotateBasedOnLocalRotation::RegisterType(
    engine::TypeBuilder<Asteroid_RotateBasedOnLocalRotation>& builder) {
    builder.Field("rootObject", &Asteroid_RotateBasedOnLocalRotation::rootObject)
        .Field("triggerObject", &Asteroid_RotateBasedOnLocalRotation::triggerObject)
        .Field("xOrientation", &Asteroid_RotateBasedOnLocalRotation::xOrientation)
        .Field("yOrientation", &Asteroid_RotateBasedOnLocalRotation::yOrientation)
        .Field("zOrientation", &Asteroid_RotateBasedOnLocalRotation::zOrientation)
        .Field("speedScale", &Asteroid_RotateBasedOnLocalRotation::speedScale);
}

// ---- MatchCharacterUp_SS ------------------------------------------------------------------------------

float MatchCharacterUp_SS::ScreenAngle() const {
    const engine::Camera* camera = engine::Camera::main();
    const NavFace* face = Character ? Character->currentFace() : nullptr;
    // Without a main camera or a current face the angle is 0, which makes both turns in Update
    // zero.
    if (camera == nullptr || face == nullptr) return 0.0f;
    const engine::Vector3 p = face->worldPosition;
    const engine::Vector3 s0 = camera->WorldToScreenPoint(p);
    const engine::Vector3 s1 = camera->WorldToScreenPoint(p + Character->transform()->up());
    // The depth of the screen points is dropped, so the angle is measured in the screen plane
    // alone.
    const engine::Vector3 u{s1.x - s0.x, s1.y - s0.y, 0.0f};
    const engine::Vector3 r =
        engine::Quaternion::AngleAxis(additionalRotation, engine::Vector3::forward) * engine::Vector3::up;
    const float lengths = u.magnitude() * r.magnitude();
    // An up direction pointing straight along the view shrinks to a point on screen and has no
    // angle; this also guards the division below.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(engine::Vector3::Dot(u, r) / lengths, -1.0f, 1.0f);
    const float theta = std::acos(cosine) * 57.29578f;
    // The sign is positive when the character's up lies counter-clockwise from the reference r.
    // With additionalRotation 0, an up pointing right on screen gives -90 and one pointing left
    // gives 90.
    return u.y * r.x - u.x * r.y < 0.0f ? -theta : theta;
}

void MatchCharacterUp_SS::Update() {
    // The step is proportional to the measured angle: 90 degrees at RotationSpeed 5 and a frame of
    // 0.02 seconds turns by 9.
    const float degrees = ScreenAngle() * engine::Time::deltaTime() * RotationSpeed;
    // RotationAxis is given in the transform's own space and turned into world space here. Using
    // its own position as the pivot makes it spin in place.
    if (engine::Transform* also = AlsoRotateThisTransform.Get())
        also->RotateAround(also->position(), also->rotation() * RotationAxis, degrees);
    engine::Transform* self = transform();
    // The pivot here is the root's position, so an object placed away from its root is carried
    // around it as it turns.
    self->RotateAround(self->root()->position(), self->forward(), degrees);
}

void MatchCharacterUp_SS::RegisterType(engine::TypeBuilder<MatchCharacterUp_SS>& builder) {
    builder.Field("Character", &MatchCharacterUp_SS::Character)
        .Field("AlsoRotateThisTransform", &MatchCharacterUp_SS::AlsoRotateThisTransform)
        .Field("RotationAxis", &MatchCharacterUp_SS::RotationAxis)
        .Field("additionalRotation", &MatchCharacterUp_SS::additionalRotation)
        .Field("RotationSpeed", &MatchCharacterUp_SS::RotationSpeed)
        .Field("cam", &MatchCharacterUp_SS::cam);
}

}  // namespace GameLogic
