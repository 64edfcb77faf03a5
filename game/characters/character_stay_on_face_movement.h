#pragma once
// CharacterStayOnFaceMovement: keeps a character glued to a face that may move or turn: at the face's
// centre (pulled along the camera's view by the face's manual depth offset) and turned with the face,
// keeping the orientation it had relative to the face when the face was set. It never finishes.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/characters/character_movement.h"

class BaseCharacterLocomotion;
class NavFace;

class CharacterStayOnFaceMovement : public CharacterMovement {
  public:
    /// The locomotion and the face must outlive the movement. Without a face the movement holds the
    /// character's pose as it was.
    CharacterStayOnFaceMovement(const BaseCharacterLocomotion* characterLocomotion, NavFace* inFace);

    NavFace* face() const { return _face; }
    /// A different face takes the character's current orientation relative to it.
    void SetFace(NavFace* value);

    void Start() override {}
    float Update(float deltaTime) override;
    void Stop() override {}

  private:
    engine::Quaternion CharacterRotation() const;
    void UpdateOffset();

    const BaseCharacterLocomotion* _characterLocomotion;
    NavFace* _face = nullptr;
    engine::Quaternion _characterOrientationRelativeToFace = engine::Quaternion::identity;
    engine::Vector3 _positionOffset{0.0f, 0.0f, 0.0f};
};
