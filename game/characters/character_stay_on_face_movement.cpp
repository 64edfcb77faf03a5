/*
 * Keeps a character fixed to one nav face as that face moves or turns. SetFace records the
 * character's rotation relative to the face, and Update rebuilds position and rotation from the
 * face's current pose plus a depth offset.
 */
#include "game/characters/character_stay_on_face_movement.h"

#include "engine/core/transform.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/world/nav/nav_face.h"

CharacterStayOnFaceMovement::CharacterStayOnFaceMovement(const BaseCharacterLocomotion* characterLocomotion,
                                                         NavFace* inFace)
    : _characterLocomotion(characterLocomotion) {
    // Comes first because UpdateOffset reads the face set here.
    SetFace(inFace);
    UpdateOffset();
    rotation = CharacterRotation();
    if (_face != nullptr) {
        position = _face->worldPosition + _positionOffset;
    } else if (_characterLocomotion != nullptr) {
        position = _characterLocomotion->transform()->position();
    }
    hasFinished = false;
}

void CharacterStayOnFaceMovement::SetFace(NavFace* value) {
    if (value == _face) return;
    _face = value;
    // With the face turned 90° and the character 120° about the same axis, 30° is kept; if the
    // face then turns to 180°, Update gives 210°.
    if (_face != nullptr) {
        _characterOrientationRelativeToFace =
            engine::Quaternion::Inverse(_face->worldRotation) * CharacterRotation();
    }
}

// Returns 0 on both paths and leaves hasFinished alone, as the hold has no end of its own.
float CharacterStayOnFaceMovement::Update(float) {
    if (_face == nullptr) return 0.0f;
    UpdateOffset();
    position = _face->worldPosition + _positionOffset;
    rotation = _face->worldRotation * _characterOrientationRelativeToFace;
    return 0.0f;
}

engine::Quaternion CharacterStayOnFaceMovement::CharacterRotation() const {
    return _characterLocomotion != nullptr ? _characterLocomotion->transform()->rotation()
                                           : engine::Quaternion::identity;
}

void CharacterStayOnFaceMovement::UpdateOffset() {
    _positionOffset =
        _face != nullptr && _face->hasManualDepthOffset
            ? CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(_face->manualDepthOffset)
            : engine::Vector3::zero;
}
