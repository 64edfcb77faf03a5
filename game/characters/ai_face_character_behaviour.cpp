/*
 * Turns a walker toward its target by splitting the offset into a part along world right and a
 * part along world forward, then passing on their normalised sum. Update only checks the active
 * flag. The work sits in the virtual UpdateFacingDirection, where a derived class can put its own
 * condition first.
 */
#include "game/characters/ai_face_character_behaviour.h"

#include "game/characters/ai_walker_character.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/foundation/util/math_util.h"
#include "game/world/nav/nav_face.h"

namespace {

constexpr float kDirectionEpsilon = 1e-5f;

}  // namespace

AIFaceCharacterBehaviour::AIFaceCharacterBehaviour(AIWalkerCharacter* character,
                                                   BaseCharacterLocomotion* locomotion,
                                                   engine::Transform* lookTarget)
    : AIBehaviour(character),
      characterLookTarget(lookTarget),
      _charLoco(locomotion),
      _aiCharacter(character) {
    _status = Status::Running;
}

void AIFaceCharacterBehaviour::Update() {
    if (_isActive) UpdateFacingDirection();
}

void AIFaceCharacterBehaviour::UpdateFacingDirection() {
    const engine::Transform* target = characterLookTarget.Get();
    BaseCharacterLocomotion* locomotion = _charLoco.Get();
    const AIWalkerCharacter* owner = _aiCharacter.Get();
    if (target == nullptr || locomotion == nullptr) return;
    // A walker told to look at itself has no direction to turn to.
    if (owner != nullptr && target == owner->transform()) return;
    const NavFace* face = locomotion->currentFace();
    // A walker with no current face passes this check and still turns.
    if (face != nullptr && face->navFaceType != NavFace::NavFaceType::Flat) return;  // stairs and ladders

    // Measured from the current step's position, not from the walker's transform.
    const engine::Vector3 offset = target->position() - locomotion->currentStep()->GetCurrentWorldPosition();
    engine::Vector3 xStep;
    engine::Vector3 zStep;
    MathUtil::GetImpossibleManhattanVectors(offset, engine::Vector3::right, engine::Vector3::forward, xStep,
                                            zStep);
    const engine::Vector3 sum = xStep + zStep;
    const float length = sum.magnitude();
    // Parts (3, 0, 0) and (0, 0, 4) have length 5 and give (0.6, 0, 0.8). A sum shorter than the
    // epsilon becomes zero, which avoids dividing by almost nothing.
    const engine::Vector3 direction = length >= kDirectionEpsilon ? sum / length : engine::Vector3::zero;
    // Other kinds of locomotion are left unturned.
    if (auto* walker = dynamic_cast<SubtractedCharacterLocomotion*>(locomotion))
        walker->SetFaceDirection(direction);
}
