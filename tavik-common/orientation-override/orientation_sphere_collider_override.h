#pragma once
// OrientationSphereColliderOverride: a portrait and a landscape centre and radius for the sphere
// collider on its object.

#include <optional>
#include <string_view>

#include "engine/math/vector3.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/detail/cached_sibling.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

/// One orientation's sphere collider values.
struct SphereColliderInfo {
    engine::Vector3 center = engine::Vector3::zero;
    float radius = 1.0f;
};

class OrientationSphereColliderOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationSphereColliderOverride*, engine::SphereCollider*>,
      public IOrientationOverrideCopy<engine::SphereCollider*, OrientationSphereColliderOverride*> {
  public:
    static constexpr std::string_view shortName = "[SC]";

    void OnEnable() override;

    /// The collider exists, its radius is exactly the portrait set's and its centre equal (vector
    /// equality).
    bool IsDataPortrait() override;
    bool IsDataLandscape() override;
    /// NEVER TRUE: it asks for both data tests and no collider, and both tests need the collider.
    bool IsUnnecessary() override;
    bool IsPortraitDataValid() override { return _portrait.has_value(); }
    bool IsLandscapeDataValid() override { return _landscape.has_value(); }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    /// The stored set onto the collider: radius, then centre.
    void CopyLandscapeData(OrientationSphereColliderOverride* o, engine::SphereCollider* d) override;
    void CopyPortraitData(OrientationSphereColliderOverride* o, engine::SphereCollider* d) override;
    /// The collider's radius and centre into the override's set.
    void CopyLandscapeData(engine::SphereCollider* o, OrientationSphereColliderOverride* d) override;
    void CopyPortraitData(engine::SphereCollider* o, OrientationSphereColliderOverride* d) override;

    /// Looks the collider up again when the cached one is none.
    bool HasSphereCollider() { return _collider.Fetch(*this) != nullptr; }

    static void RegisterType(engine::TypeBuilder<OrientationSphereColliderOverride>& builder);

  private:
    bool Matches(const std::optional<SphereColliderInfo>& set);
    void Put(const std::optional<SphereColliderInfo>& set, engine::SphereCollider* d);
    void Take(const engine::SphereCollider* o, std::optional<SphereColliderInfo>& set);

    detail::CachedSibling<engine::SphereCollider> _collider;
    // Absent until scene data supplies them: the component never makes its own records.
    std::optional<SphereColliderInfo> _portrait;
    std::optional<SphereColliderInfo> _landscape;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
