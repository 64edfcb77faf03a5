#pragma once
// The parts every override component answers alike: applying does nothing at run time, the sync and
// in-use queries follow from the two data tests, and the object is none while it is being destroyed.

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "tavik-common/orientation-override/i_orientation_override.h"

namespace TavikCommon::detail {

class OrientationOverrideBehaviour : public engine::Behaviour, public IOrientationOverride {
  public:
    void ApplyPortraitOverrides() override {}
    void ApplyLandscapeOverrides() override {}
    void ApplyPortraitOverridesBatch(std::string_view batchLabel) override {}
    void ApplyLandscapeOverridesBatch(std::string_view batchLabel) override {}

    /// The data test of the orientation the game runs in.
    bool IsDataInSync() override;
    bool IsUsingOverride() override { return IsDataPortrait() || IsDataLandscape(); }
    engine::Ref<engine::GameObject> GetGameObject() override;
};

/// The error line of a copy that could not run: which kind, and what it lacked.
void ReportCopySkipped(std::string_view shortName, std::string_view missing, const engine::Object* context);

}  // namespace TavikCommon::detail
