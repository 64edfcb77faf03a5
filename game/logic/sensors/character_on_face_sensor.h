#pragma once
// CharacterOnFaceSensor: holds while a character stands on one walkable face: the face of a face holder
// on or below the sensor, else the face nearest the sensor, fixed at the start step. Without a face, or
// when told to, it compares positions instead. When its trigger fires on it can stop the characters it
// sees at the end of their current step, so they stay on the face.

#include <vector>

#include "engine/core/object.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class BaseCharacterLocomotion;
class NavFace;
class NavFaceHolder;

namespace GameLogic {

class CharacterOnFaceSensor : public Sensor {
  public:
    /// A squared distance: positions up to about 0.0316 apart match.
    static constexpr float kDefaultTolerance = 0.001f;

    /// The holder whose face is watched; the first holder on or below the sensor when unset.
    engine::Ref<NavFaceHolder> overrideNavFaceHolder;
    /// Watch this character alone.
    engine::Ref<BaseCharacterLocomotion> onlyForCharacter;
    /// Every locomotion of the loaded scenes at the start step, unless the scene lists some.
    std::vector<engine::Ref<BaseCharacterLocomotion>> _characters;
    /// Stop the matching characters on the face when the trigger fires on.
    bool autoStopCharacter = true;
    /// Compare positions even when there is a face.
    bool checkWithPosition = false;
    float tolerance = kDefaultTolerance;
    /// A character walking across the face does not count.
    bool requireCharacterNotMoving = false;

    void Start() override;
    bool AreConditionsMet() override;
    /// With autoStopCharacter: every matching character stops at the end of its current step.
    void TriggerOn() override;

    bool CharacterOnFace(const BaseCharacterLocomotion* character) const;

    /// Fixed at the start step; none when neither a holder nor the graph gave one.
    NavFace* face() const { return _face; }

    static void RegisterType(engine::TypeBuilder<CharacterOnFaceSensor>& builder);

  private:
    NavFace* _face = nullptr;
};

}  // namespace GameLogic
