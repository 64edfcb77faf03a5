/*
 * Turns a walking locomotion toward whichever source was set last, a transform or a fixed
 * direction. Each setter switches the mode and leaves the other source stored. Running is switched
 * separately, so a caller sets the source and also calls StartRunning.
 */
#include "game/characters/ai_face_direction_behaviour.h"

#include "game/characters/subtracted_character_locomotion.h"
#include "game/world/nav/nav_face.h"

AIFaceDirectionBehaviour::AIFaceDirectionBehaviour(AICharacter* character,
                                                   BaseCharacterLocomotion* locomotion)
    : AIBehaviour(character), _charLoco(locomotion) {}

void AIFaceDirectionBehaviour::SetTransform(engine::Transform* faceTransform) {
    _faceTransform = engine::Ref<engine::Transform>(faceTransform);
    _faceType = FaceType::Transform;
}

void AIFaceDirectionBehaviour::SetDirection(engine::Vector3 direction) {
    _faceDirection = direction;
    _faceType = FaceType::Direction;
}

void AIFaceDirectionBehaviour::UpdateFacingDirection() {
    auto* walker = dynamic_cast<SubtractedCharacterLocomotion*>(_charLoco.Get());
    if (walker == nullptr) return;
    const NavFace* face = walker->currentFace();
    if (face != nullptr && face->navFaceType != NavFace::NavFaceType::Flat) return;  // stairs and ladders
    if (_faceType == FaceType::Transform) {
        // The raw offset is passed, height and length included: a target at (4, 0, 0) seen from
        // (1, 0, 0) gives (3, 0, 0).
        if (const engine::Transform* target = _faceTransform.Get())
            walker->SetFaceDirection(target->position() - walker->transform()->position());
        // A missing target ends the update here, so the stored direction is never used as a
        // fallback in transform mode.
        return;
    }
    walker->SetFaceDirection(_faceDirection);
}
