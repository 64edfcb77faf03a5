#pragma once
// GearDriverGroupUpdater: an editor helper kept with some scenes; it has its fields and no behaviour
// (UpdateGears does nothing).

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class GearDriverGroupUpdater : public engine::Behaviour {
  public:
    static constexpr float kDefaultDifference = 0.1f;

    /// The editor's button.
    bool UpdateGearsButton = false;
    float difference = kDefaultDifference;
    engine::Vector3 positionDifference;

    void UpdateGears() {}

    static void RegisterType(engine::TypeBuilder<GearDriverGroupUpdater>& builder);
};
