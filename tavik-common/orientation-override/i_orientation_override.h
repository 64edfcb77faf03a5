#pragma once
// IOrientationOverride: what every override component answers. Each keeps a portrait and a landscape
// set of values for one kind of component on its object; the edit-time tooling reads these queries to
// show which sets match the scene and which overrides could go.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace TavikCommon {

class IOrientationOverride {
  public:
    virtual ~IOrientationOverride() = default;

    // Applying is the edit-time tooling's business: at run time these do nothing.
    virtual void ApplyPortraitOverrides() = 0;
    virtual void ApplyLandscapeOverrides() = 0;
    virtual void ApplyPortraitOverridesBatch(std::string_view batchLabel) = 0;
    virtual void ApplyLandscapeOverridesBatch(std::string_view batchLabel) = 0;

    /// The target currently holds the portrait set.
    virtual bool IsDataPortrait() = 0;
    /// The target currently holds the landscape set.
    virtual bool IsDataLandscape() = 0;
    /// The target holds the set of the orientation the game runs in.
    virtual bool IsDataInSync() = 0;
    virtual bool IsUsingOverride() = 0;
    /// The override changes nothing and could be removed.
    virtual bool IsUnnecessary() = 0;
    virtual bool IsPortraitDataValid() = 0;
    virtual bool IsLandscapeDataValid() = 0;
    /// Captured sets go straight into the object's template rather than the scene.
    virtual bool IsSaveDirectlyInPrefab() = 0;
    /// The component's object; none once the component is destroyed or being destroyed.
    virtual engine::Ref<engine::GameObject> GetGameObject() = 0;
    /// The class's tag in tooling lists ("[BC]", "[T]", ...).
    virtual std::string_view GetShortName() = 0;
};

}  // namespace TavikCommon
