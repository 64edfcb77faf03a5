#pragma once
// AIWalkerCharacterInVolume: holds while a walker stands on a walkable face inside the sensor's box: its
// own walker when it is told to watch one, otherwise any walker of the loaded scenes at its start step.
// Walkers made later are not watched.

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
class AIWalkerCharacter;
class NavFace;

namespace GameLogic {

class AIWalkerCharacterInVolume : public Sensor {
  public:
    /// Watch walkerCharacter alone (when it is set).
    bool useSpecificCharacter = false;
    engine::Ref<AIWalkerCharacter> walkerCharacter;
    /// The box's full size, centred on the sensor.
    engine::Vector3 size = detail::kDefaultBoxSize;
    /// Only tint the box the authoring tool draws.
    engine::Color _presentColor{0.0f, 1.0f, 0.0f, 0.2f};
    engine::Color _notPresentColor{1.0f, 0.0f, 0.0f, 0.2f};
    /// Every walker of the loaded scenes, gathered at the start step.
    std::vector<engine::Ref<AIWalkerCharacter>> aiWalkerCharacters;

    AIWalkerCharacterInVolume();

    void Start() override;
    /// Rebuilds the box and its faces, then looks for the walker (or walkers) on one of them.
    bool AreConditionsMet() override;

    void UpdateBounds();
    /// Editor drawing: the box, tinted by whether the sensor holds now.
    void OnDrawGizmos();
    /// The walker's current face is one of the faces found in the box at the last ask.
    bool IsAIWalkerCharacterOnContainedFace(const AIWalkerCharacter* walker) const;

    const engine::Bounds& bounds() const { return _bounds; }
    const std::vector<NavFace*>& navFacesInsideBox() const { return _navFacesInsideBox; }

    static void RegisterType(engine::TypeBuilder<AIWalkerCharacterInVolume>& builder);

  private:
    engine::Bounds _bounds;
    std::vector<NavFace*> _navFacesInsideBox;
};

}  // namespace GameLogic
