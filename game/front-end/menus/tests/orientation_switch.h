#pragma once
// The project's orientation answer for the menu tests, switched by the test.

#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"

namespace menutest {

inline bool g_landscape = false;

class SwitchableOrientation : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return g_landscape; }
};

/// Registers the switch as the project's configuration and sets its answer.
inline void UseOrientation(bool landscape) {
    TavikCommon::RegisterProjectPlatformConfiguration<SwitchableOrientation>("Tests.SwitchableOrientation",
                                                                             "tests");
    g_landscape = landscape;
}

}  // namespace menutest
