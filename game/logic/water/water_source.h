#pragma once
// WaterSource: a point that pours water down its own negative up axis. Each frame it casts one ray on
// the mask's layers; the block it lands on is wetted and remembered until the water leaves it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class WaterSource : public engine::Behaviour {
  public:
    bool ActivateWaterFlow = false;
    int mask = engine::Physics::kDefaultRaycastLayers;

    void Update() override;

    void StartWaterfall() { ActivateWaterFlow = true; }
    void StopWaterfall() { ActivateWaterFlow = false; }
    /// Releases the current block when it is still wet; a block already dry stays remembered.
    void StopWater();

    /// The object the water lands on, or null.
    engine::GameObject* currentBlocker() const { return _currentBlocker.Get(); }

    static void RegisterType(engine::TypeBuilder<WaterSource>& builder);

  private:
    engine::RaycastHit _hit;
    engine::Ref<engine::GameObject> _currentBlocker;
};

}  // namespace GameLogic
