/*
 * Supplies a platform configuration whose landscape answer is a constant true;
 * UseLandscapeOrientation hands it over as a template argument together with two strings, so no
 * instance is created here.
 */
#include "app/host_orientation.h"

#include "tavik-common/orientation-override/i_orientation_override_project_platform_configuration.h"
#include "tavik-common/orientation-override/orientation_override_reflection.h"

namespace app {
namespace {

class HostLandscapeOrientation final : public TavikCommon::IOrientationOverrideProjectPlatformConfiguration {
  public:
    bool IsLandscape() override { return true; }
};

}  // namespace

void UseLandscapeOrientation() {
    TavikCommon::RegisterProjectPlatformConfiguration<HostLandscapeOrientation>(
        "Varrow.HostLandscapeOrientation", "varrow");
}

}  // namespace app
