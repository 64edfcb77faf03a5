#pragma once
// DEPRECATED_SaveDragger: keeps the displacement of the older slider on its object and forces the
// slider back to it. Without a slider there it says so and keeps what it holds.

#include "engine/core/object.h"
#include "game/logic/save.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerDriver;

namespace GameLogic {

class DEPRECATED_SaveDragger : public Save {
  public:
    void Awake() override;
    void OnSave() override;
    void OnLoad() override;

    float savedDisplacement() const { return _savedDisplacement; }
    DEPRECATED_DraggerDriver* draggerDriver() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_SaveDragger>& builder);

  private:
    float _savedDisplacement = 0.0f;
    engine::Ref<DEPRECATED_DraggerDriver> _draggerDriver;
};

}  // namespace GameLogic
