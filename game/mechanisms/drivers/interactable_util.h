#pragma once
// InteractableUtil: the gearing of the older family. A geared driver reads another older driver, its
// input, and moves in proportion: an input dragger yields displacement units, an input rotator turns
// (its angle / 360). Geared inputs chain, each multiplying what its own input yields.

#include <cstdint>

#include "engine/reflect/enum_names.h"

class Actuator;
class DEPRECATED_Driver;
namespace engine {
class Component;
}

class InteractableUtil {
  public:
    /// How a designer entered a gear multiplier; authored data only, never read at run time.
    enum class GearMultiplierType : std::int32_t { FloatMultiplier = 0, FractionMultiplier = 1 };

    /// What the input yields times `multiplier`. A plain input is read at its actuator's actual
    /// progress (its value less the actuator's lag behind its target; no lag without an actuator of its
    /// kind); a geared input is followed to its own input. No input, another kind of driver, or a chain
    /// that loops (`cycleFound` is then set) yields 0.
    static float CalculateOutputForGearedDriver(const DEPRECATED_Driver* inputDriver,
                                                const Actuator* inputActuator, float multiplier,
                                                bool* cycleFound = nullptr);

    /// A geared driver's read of its input: as above, and a loop in the chain is named once per
    /// driver (`cycleReported` remembers it), under the driver's `category`.
    static float ReadGearedInput(const engine::Component& driver, const char* category,
                                 const DEPRECATED_Driver* inputDriver, const Actuator* inputActuator,
                                 float multiplier, bool& cycleReported);

    /// The selected geared driver's link, drawn in world space from its input's actuator to its own.
    static void DrawGearLink(const Actuator* from, const Actuator* to);
};

template <>
struct engine::EnumNames<InteractableUtil::GearMultiplierType> {
    static constexpr engine::EnumName values[] = {{"FloatMultiplier", 0}, {"FractionMultiplier", 1}};
};
