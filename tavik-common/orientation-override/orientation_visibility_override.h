#pragma once
// OrientationVisibilityOverride: whether its own object is active in portrait and in landscape. It
// copies onto an object only; there is no reading back.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

class OrientationVisibilityOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationVisibilityOverride*, engine::GameObject*> {
  public:
    static constexpr std::string_view shortName = "[V]";

    /// The object's own active flag (not its parents') equals the portrait flag.
    bool IsDataPortrait() override;
    bool IsDataLandscape() override;
    /// Visible alike in both orientations.
    bool IsUnnecessary() override { return _visibleInPortrait == _visibleInLandscape; }
    bool IsPortraitDataValid() override { return true; }
    bool IsLandscapeDataValid() override { return true; }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    /// The object's own active flag becomes the stored one.
    void CopyLandscapeData(OrientationVisibilityOverride* o, engine::GameObject* d) override;
    void CopyPortraitData(OrientationVisibilityOverride* o, engine::GameObject* d) override;

    bool IsVisibleInPortrait() const { return _visibleInPortrait; }
    bool IsVisibleInLandscape() const { return _visibleInLandscape; }
    void SetVisibleInPortrait(bool visible) { _visibleInPortrait = visible; }
    void SetVisibleInLandscape(bool visible) { _visibleInLandscape = visible; }

    static void RegisterType(engine::TypeBuilder<OrientationVisibilityOverride>& builder);

  private:
    bool Matches(bool visible) const;
    void Put(bool visible, engine::GameObject* d);

    bool _visibleInPortrait = false;
    bool _visibleInLandscape = false;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
