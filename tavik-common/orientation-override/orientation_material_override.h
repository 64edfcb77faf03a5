#pragma once
// OrientationMaterialOverride: a portrait and a landscape material for the renderer on its object.

#include <string_view>

#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/orientation-override/detail/cached_sibling.h"
#include "tavik-common/orientation-override/detail/orientation_override_behaviour.h"
#include "tavik-common/orientation-override/i_orientation_override_copy.h"

namespace TavikCommon {

class OrientationMaterialOverride final
    : public detail::OrientationOverrideBehaviour,
      public IOrientationOverrideCopy<OrientationMaterialOverride*, engine::Renderer*>,
      public IOrientationOverrideCopy<engine::Renderer*, OrientationMaterialOverride*> {
  public:
    static constexpr std::string_view shortName = "[M]";

    void OnEnable() override;

    /// The renderer exists, has a shared material, and that material is the portrait one.
    bool IsDataPortrait() override;
    /// The renderer exists and its shared material is the landscape one (both none counts).
    bool IsDataLandscape() override;
    /// NEVER TRUE: it asks for both data tests and no renderer, and both tests need the renderer.
    bool IsUnnecessary() override;
    bool IsPortraitDataValid() override { return static_cast<bool>(_portrait); }
    bool IsLandscapeDataValid() override { return static_cast<bool>(_landscape); }
    bool IsSaveDirectlyInPrefab() override { return _saveDirectlyOnPrefab; }
    std::string_view GetShortName() override { return shortName; }

    /// The renderer's shared material becomes the stored one (none included).
    void CopyLandscapeData(OrientationMaterialOverride* o, engine::Renderer* d) override;
    void CopyPortraitData(OrientationMaterialOverride* o, engine::Renderer* d) override;
    /// The stored one becomes the renderer's shared material.
    void CopyLandscapeData(engine::Renderer* o, OrientationMaterialOverride* d) override;
    void CopyPortraitData(engine::Renderer* o, OrientationMaterialOverride* d) override;

    /// Looks the renderer up again when the cached one is none.
    bool HasRenderer() { return _renderer.Fetch(*this) != nullptr; }
    /// A renderer exists and has a shared material.
    bool HasValidMaterialInRender();

    static void RegisterType(engine::TypeBuilder<OrientationMaterialOverride>& builder);

  private:
    detail::CachedSibling<engine::Renderer> _renderer;
    engine::Ref<engine::Material> _portrait;
    engine::Ref<engine::Material> _landscape;
    bool _saveDirectlyOnPrefab = false;
};

}  // namespace TavikCommon
