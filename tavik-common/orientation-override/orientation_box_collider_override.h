#pragma once
// OrientationBoxColliderOverride: a portrait and a landscape centre and size for the box collider on
// its object.

#include <optional>
#include <string_view>

#include "engine/math/vector3.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/detail/cached_sibling.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

/// One orientation's box collider values.
struct BoxColliderInfo {
    engine::Vector3 center = engine::Vector3::zero;
    engine::Vector3 size = engine::Vector3::one;
};

class OrientationBoxColliderOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationBoxColliderOverride*, engine::BoxCollider*>,
      public IOrientationOverrideCopy<engine::BoxCollider*, OrientationBoxColliderOverride*> {
  public:
    static constexpr std::string_view shortName = "[BC]";

    void OnEnable() override;

    /// The collider exists and its size and centre equal the portrait set's (vector equality).
    bool IsDataPortrait() override;
    bool IsDataLandscape() override;
    /// NEVER TRUE: it asks for both data tests and no collider, and both tests need the collider.
    bool IsUnnecessary() override;
    /// A portrait record is present.
    bool IsPortraitDataValid() override { return _portrait.has_value(); }
    bool IsLandscapeDataValid() override { return _landscape.has_value(); }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    /// The stored set onto the collider: size, then centre.
    void CopyLandscapeData(OrientationBoxColliderOverride* o, engine::BoxCollider* d) override;
    void CopyPortraitData(OrientationBoxColliderOverride* o, engine::BoxCollider* d) override;
    /// The collider's size and centre into the override's set.
    void CopyLandscapeData(engine::BoxCollider* o, OrientationBoxColliderOverride* d) override;
    void CopyPortraitData(engine::BoxCollider* o, OrientationBoxColliderOverride* d) override;

    /// Looks the collider up again when the cached one is none.
    bool HasBoxCollider() { return _collider.Fetch(*this) != nullptr; }

    static void RegisterType(engine::TypeBuilder<OrientationBoxColliderOverride>& builder);

  private:
    bool Matches(const std::optional<BoxColliderInfo>& set);
    void Put(const std::optional<BoxColliderInfo>& set, engine::BoxCollider* d);
    void Take(const engine::BoxCollider* o, std::optional<BoxColliderInfo>& set);

    detail::CachedSibling<engine::BoxCollider> _collider;
    // Absent until scene data supplies them: the component never makes its own records.
    std::optional<BoxColliderInfo> _portrait;
    std::optional<BoxColliderInfo> _landscape;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
