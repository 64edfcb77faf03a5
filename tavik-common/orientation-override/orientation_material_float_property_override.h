#pragma once
// OrientationMaterialFloatPropertyOverride: portrait and landscape values of float properties of a
// designer-set material.

#include <string_view>

#include "tavik-common/orientation-override/detail/property_override_behaviour.h"

namespace TavikCommon {

class OrientationMaterialFloatPropertyOverride final
    : public detail::PropertyOverrideBehaviour<OrientationMaterialFloatPropertyOverride, float> {
  public:
    static constexpr std::string_view shortName = "[MP]";
};

}  // namespace TavikCommon
