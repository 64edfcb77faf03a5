#pragma once
// WaterBlocker: a block that water can land on. While wet it switches on the sources it carries, so
// water cascades down a line of blocks; as a sensor it holds exactly while those sources are on.

#include <vector>

#include "engine/core/object.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class WaterSource;

class WaterBlocker : public Sensor {
  public:
    /// Set and cleared by the source pouring onto the block.
    bool TheresWaterHere = false;
    std::vector<engine::Ref<WaterSource>> Sources;
    bool SourcesActivated = false;

    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return SourcesActivated; }

    static void RegisterType(engine::TypeBuilder<WaterBlocker>& builder);

  private:
    void SetSources(bool on);
};

}  // namespace GameLogic
