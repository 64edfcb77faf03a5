/*
 * Sets up the wolf's watch on top of the walker's behaviours and keeps the heading and the blocker
 * tied to faces while the wolf moves. The watch writes relativeOrientationToFace and
 * currentBlockerTarget on this object; Update turns the first into a heading on the current face,
 * and LateUpdate turns the second into the blocker's position. The start step works out the first
 * heading and the blocker's offset from how both were placed.
 */
#include "game/characters/ai_wolf_character.h"

#include "engine/core/game_object.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

AIWolfCharacter::AIWolfCharacter() = default;
AIWolfCharacter::~AIWolfCharacter() {
    // The selector of the base outlives this member: take the behaviour off its list first.
    if (_wolfCheckCharacterBehaviour != nullptr && rootBehaviour() != nullptr)
        rootBehaviour()->RemoveBehaviour(_wolfCheckCharacterBehaviour.get());
}

void AIWolfCharacter::Awake() {
    AIWalkerCharacter::Awake();
    _placedRotation = transform()->rotation();
}

void AIWolfCharacter::Start() {
    AIWalkerCharacter::Start();
    if (playAnimBehaviour() != nullptr) playAnimBehaviour()->priority = kPlayAnimationPriority;
    if (walkToBehaviour() != nullptr) walkToBehaviour()->priority = kWalkToPriority;
    _characterLocomotion =
        engine::Ref<CharacterLocomotion>(dynamic_cast<CharacterLocomotion*>(baseCharLocomotion.Get()));
    // The watch sets speeds and headings only a stepped locomotion has: any other wolf just walks.
    if (CharacterLocomotion* locomotion = _characterLocomotion.Get()) {
        _wolfCheckCharacterBehaviour = std::make_unique<AIWolfCheckCharacterBehaviour>(this, locomotion);
        _wolfCheckCharacterBehaviour->priority = kWolfCheckPriority;
        _wolfCheckCharacterBehaviour->chargeSpeed = chargeSpeed;
        _wolfCheckCharacterBehaviour->waitTimeInAlerted = waitTimeInAlert;
        rootBehaviour()->AddBehaviour(_wolfCheckCharacterBehaviour.get());
    }
    const engine::Ref<NavService> service = NavService::Instance();
    // Dividing the face's rotation out lets Update multiply that of any later face back in. With
    // turns about one axis, a face at 90 degrees and a wolf placed at 180 give 90, so on a face at
    // 0 the wolf looks along 90. With no face found the identity stays, and the wolf looks along
    // its face's own forward.
    if (const NavFace* nearest =
            service ? service->GetNavClosestToWorldPoint(transform()->position()) : nullptr)
        relativeOrientationToFace = engine::Quaternion::Inverse(nearest->worldRotation) * _placedRotation;
    if (const engine::Transform* blocker = characterBlocker.Get())
        _faceBlockerOffset = blocker->position() - transform()->position();
}

// The selector runs first, so a heading the watch has just set is used in the same update.
void AIWolfCharacter::Update() {
    AICharacter::Update();
    CharacterLocomotion* locomotion = _characterLocomotion.Get();
    const NavFace* face = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    if (face == nullptr) return;
    // Taken only while standing still: the step turns the wolf while it moves.
    locomotion->SetFaceDirection((face->worldRotation * relativeOrientationToFace) *
                                 engine::Vector3::forward);
}

// The offset is added in world axes: with an offset of (0, 1, 0), a target at (5, 0, 3) puts the
// blocker at (5, 1, 3). With no target and no current face the blocker stays where it was.
void AIWolfCharacter::LateUpdate() {
    engine::Transform* blocker = characterBlocker.Get();
    if (blocker == nullptr) return;
    const NavFace* target = currentBlockerTarget;
    if (target == nullptr) {
        const BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
        target = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    }
    if (target != nullptr) blocker->SetPosition(target->worldPosition + _faceBlockerOffset);
}

void AIWolfCharacter::PlayAlertParticles() {
    if (engine::ParticleSystem* particles = alertParticles.Get()) particles->Play();
}

void AIWolfCharacter::PlayLostParticles() {
    if (engine::ParticleSystem* particles = lostParticles.Get()) particles->Play();
}

void AIWolfCharacter::RegisterType(engine::TypeBuilder<AIWolfCharacter>& builder) {
    builder.Field("characterBlocker", &AIWolfCharacter::characterBlocker)
        .Field("chargeSpeed", &AIWolfCharacter::chargeSpeed)
        .Field("waitTimeInAlert", &AIWolfCharacter::waitTimeInAlert)
        .Field("standGeometry", &AIWolfCharacter::standGeometry)
        .Field("sitGeometry", &AIWolfCharacter::sitGeometry)
        .Field("alertParticles", &AIWolfCharacter::alertParticles)
        .Field("lostParticles", &AIWolfCharacter::lostParticles)
        .Field("alernessRadius", &AIWolfCharacter::alernessRadius);
}
