#pragma once
// OrientationCameraOverride: a portrait and a landscape pair of clip planes for the camera on its
// object. Only its data tests look at the camera; its copies change nothing in either direction.

#include <optional>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/orientation-override/detail/cached_sibling.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

/// One orientation's clip planes.
struct CameraData {
    float nearClipPlane = 0.0f;
    float farClipPlane = 0.0f;
};

class OrientationCameraOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationCameraOverride*, engine::Camera*>,
      public IOrientationOverrideCopy<engine::Camera*, OrientationCameraOverride*> {
  public:
    static constexpr std::string_view shortName = "[C]";

    void OnEnable() override;

    /// The camera exists and its near and far planes are exactly the portrait set's.
    bool IsDataPortrait() override;
    bool IsDataLandscape() override;
    /// NEVER TRUE: it asks for both data tests and no camera, and both tests need the camera.
    bool IsUnnecessary() override;
    bool IsPortraitDataValid() override { return _portrait.has_value(); }
    bool IsLandscapeDataValid() override { return _landscape.has_value(); }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    void CopyLandscapeData(OrientationCameraOverride* o, engine::Camera* d) override {}
    void CopyPortraitData(OrientationCameraOverride* o, engine::Camera* d) override {}
    void CopyLandscapeData(engine::Camera* o, OrientationCameraOverride* d) override {}
    void CopyPortraitData(engine::Camera* o, OrientationCameraOverride* d) override {}

    /// Looks the camera up again when the cached one is none.
    bool HasCamera() { return _camera.Fetch(*this) != nullptr; }

    static void RegisterType(engine::TypeBuilder<OrientationCameraOverride>& builder);

  private:
    bool Matches(const std::optional<CameraData>& set);

    detail::CachedSibling<engine::Camera> _camera;
    // Absent until scene data supplies them: the component never makes its own records.
    std::optional<CameraData> _portrait;
    std::optional<CameraData> _landscape;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
