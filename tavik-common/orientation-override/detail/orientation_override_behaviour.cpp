/*
 * Lets an override component compare its data with the orientation OrientationOverrideManager
 * reports, and turns a copy that could not run into an error line.
 */
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"

#include <string>

#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace TavikCommon::detail {

bool OrientationOverrideBehaviour::IsDataInSync() {
    // False when only the other orientation's data matches, and when the manager reports neither
    // orientation.
    return (OrientationOverrideManager::IsLandscape(true) && IsDataLandscape()) ||
           (OrientationOverrideManager::IsPortrait() && IsDataPortrait());
}

engine::Ref<engine::GameObject> OrientationOverrideBehaviour::GetGameObject() {
    if (IsDestroyRequested()) return {};
    return engine::Ref<engine::GameObject>(gameObject());
}

void ReportCopySkipped(std::string_view shortName, std::string_view missing, const engine::Object* context) {
    D::Error("OrientationOverride", std::string(shortName), "copy skipped:", std::string(missing), context);
}

}  // namespace TavikCommon::detail
