#pragma once
// CharacterOnNavSensor: holds while a character stands on, or is walking into, a walkable face carried by
// the block chunks and face holders under `transformToSearch`. Chunks come before holders; inactive or
// disabled ones are skipped. What it watches is gathered at the first check and kept.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class BaseCharacterLocomotion;
class GeoChunk;
class NavFace;
class NavFaceHolder;

namespace GameLogic {

class CharacterOnNavSensor : public Sensor {
  public:
    /// Gathered at the first check unless the scene lists some.
    std::vector<engine::Ref<GeoChunk>> _geoChunks;
    std::vector<engine::Ref<NavFaceHolder>> _navFaceHolders;
    std::vector<engine::Ref<BaseCharacterLocomotion>> _characters;
    /// The object whose chunks and holders (its own and its children's) carry the faces.
    engine::Ref<engine::Transform> transformToSearch;

    /// Without transformToSearch: an error line; the sensor then never holds.
    void Start() override;
    bool AreConditionsMet() override;

    /// Fills each list still unset, once.
    void FindObjects();
    bool CheckTransform();
    bool CheckAllFacesInRegisteredGeo();
    bool CheckAllFacesInRegisteredHolders();
    /// The character's current face is the face, or it is moving into it (the end half of its step).
    static bool CheckFaceForCharacter(const BaseCharacterLocomotion* character, const NavFace* face);

    static void RegisterType(engine::TypeBuilder<CharacterOnNavSensor>& builder);

  private:
    bool _chunksFound = false;
    bool _holdersFound = false;
    bool _charactersFound = false;
};

}  // namespace GameLogic
