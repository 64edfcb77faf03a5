#pragma once
// OrientationTransformOverride: a portrait and a landscape local pose for its own transform. Only its
// data tests look at the transform; its copies change nothing in either direction.

#include <optional>
#include <string_view>

#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

/// One orientation's local pose; the rotation as Euler angles in degrees.
struct TransformData {
    engine::Vector3 localPosition = engine::Vector3::zero;
    engine::Vector3 localEulerAngles = engine::Vector3::zero;
    engine::Vector3 localScale = engine::Vector3::one;
};

class OrientationTransformOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationTransformOverride*, engine::Transform*>,
      public IOrientationOverrideCopy<engine::Transform*, OrientationTransformOverride*> {
  public:
    static constexpr std::string_view shortName = "[T]";

    /// Local position, local Euler angles and local scale each equal the portrait set's (vector
    /// equality). Angles are compared as the transform reports them, so 360 does not match 0.
    bool IsDataPortrait() override;
    bool IsDataLandscape() override;
    /// The transform holds both sets at once.
    bool IsUnnecessary() override { return IsDataPortrait() && IsDataLandscape(); }
    bool IsPortraitDataValid() override { return true; }
    bool IsLandscapeDataValid() override { return true; }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    void CopyLandscapeData(OrientationTransformOverride* o, engine::Transform* d) override {}
    void CopyPortraitData(OrientationTransformOverride* o, engine::Transform* d) override {}
    void CopyLandscapeData(engine::Transform* o, OrientationTransformOverride* d) override {}
    void CopyPortraitData(engine::Transform* o, OrientationTransformOverride* d) override {}

    static void RegisterType(engine::TypeBuilder<OrientationTransformOverride>& builder);

  private:
    bool Matches(const std::optional<TransformData>& set) const;

    // Absent until scene data supplies them: the component never makes its own records. An absent
    // set matches no pose.
    std::optional<TransformData> _portrait;
    std::optional<TransformData> _landscape;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
