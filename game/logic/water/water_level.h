#pragma once
// WaterLevel: a pond, read by the logic graphs: whether its section has run dry, and a filled flag that
// scene logic flips by name.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class WaterSection;

class WaterLevel : public engine::Behaviour {
  public:
    engine::Ref<WaterSection> waterSection;
    bool pondIsFilled = false;

    /// Its section is empty; false without a section.
    bool IsWaterEmpty() const;
    bool IsPondFilled() const { return pondIsFilled; }
    /// Flips the flag (scenes rely on each call toggling it).
    void PondIsFilled() { pondIsFilled = !pondIsFilled; }

    static void RegisterType(engine::TypeBuilder<WaterLevel>& builder);
};

}  // namespace GameLogic
