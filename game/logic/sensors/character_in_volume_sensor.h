#pragma once
// CharacterInVolumeSensor: holds while its character's current walkable face lies inside the sensor's
// box; never without a character.

#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/logic/sensor.h"
#include "game/logic/sensors/detail/face_box.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class AICharacter;
class NavFace;

namespace GameLogic {

class CharacterInVolumeSensor : public Sensor {
  public:
    engine::Ref<AICharacter> character;
    /// The box's full size, centred on the sensor.
    engine::Vector3 size = detail::kDefaultBoxSize;
    /// Only tint the box the authoring tool draws.
    engine::Color _presentColor{0.0f, 1.0f, 0.0f, 0.2f};
    engine::Color _notPresentColor{1.0f, 0.0f, 0.0f, 0.2f};

    CharacterInVolumeSensor();

    /// Without a character: an error line; the sensor then never holds.
    void Start() override;
    /// Rebuilds the box and its faces, then looks for the character's current face among them.
    bool AreConditionsMet() override;

    void UpdateBounds();
    /// Editor drawing: the box, tinted by whether the sensor holds now.
    void OnDrawGizmos();

    const engine::Bounds& bounds() const { return _bounds; }
    const std::vector<NavFace*>& navFacesInsideBox() const { return _navFacesInsideBox; }

    static void RegisterType(engine::TypeBuilder<CharacterInVolumeSensor>& builder);

  private:
    engine::Bounds _bounds;
    std::vector<NavFace*> _navFacesInsideBox;
};

}  // namespace GameLogic
