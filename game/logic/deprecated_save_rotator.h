#pragma once
// DEPRECATED_SaveRotator: keeps the angle of the older wheel on its object and forces the wheel back
// to it. Without a wheel there it says so and keeps what it holds.

#include "engine/core/object.h"
#include "game/logic/save.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorDriver;

namespace GameLogic {

class DEPRECATED_SaveRotator : public Save {
  public:
    void Awake() override;
    void OnSave() override;
    void OnLoad() override;

    float savedAngle() const { return _savedAngle; }
    DEPRECATED_RotatorDriver* rotatorDriver() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_SaveRotator>& builder);

  private:
    float _savedAngle = 0.0f;
    engine::Ref<DEPRECATED_RotatorDriver> _rotatorDriver;
};

}  // namespace GameLogic
