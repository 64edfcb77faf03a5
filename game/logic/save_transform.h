#pragma once
// SaveTransform: keeps its object's world position and rotation (angles in degrees about x, y and z,
// each in [0, 360)) and puts them back.

#include "engine/math/vector3.h"
#include "game/logic/save.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class SaveTransform : public Save {
  public:
    engine::Vector3 position;
    engine::Vector3 rotation;

    void OnSave() override;
    void OnLoad() override;

    static void RegisterType(engine::TypeBuilder<SaveTransform>& builder);
};

}  // namespace GameLogic
