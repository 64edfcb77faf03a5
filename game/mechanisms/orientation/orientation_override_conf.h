#pragma once
// OrientationOverrideConf: this game's orientation configuration. The game ships in portrait only, so
// every orientation query answers portrait, whatever the screen's shape.

#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"

class OrientationOverrideConf final : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return false; }
};
