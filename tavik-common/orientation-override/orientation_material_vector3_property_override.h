#pragma once
// OrientationMaterialVector3PropertyOverride: portrait and landscape values of vector properties of a
// designer-set material; each value is a 3-D vector, stored in the material as (x, y, z, 0).

#include <string_view>

#include "engine/math/vector3.h"
#include "tavik-common/orientation-override/detail/property_override_behaviour.h"

namespace TavikCommon {

class OrientationMaterialVector3PropertyOverride final
    : public detail::PropertyOverrideBehaviour<OrientationMaterialVector3PropertyOverride, engine::Vector3> {
  public:
    static constexpr std::string_view shortName = "[MP]";
};

}  // namespace TavikCommon
