#pragma once
// ShaderOffsetPosition: lets materials whose gradients and fog heights are authored in world space move
// with an object. At start, for every active renderer on or below the object whose first shared
// material is one of `materials`, the renderer's property block gets those values made relative to the
// object (minus its position, divided by its local x scale) together with "_OffsetPosition" and
// "_OffsetScale", which the shader uses to turn them back. Property blocks keep the renderers sharing
// one material. The late step rewrites the offset and scale once the object moved beyond 0.001
// (squared distance) or its scale changed beyond 0.01.
//
// A local x scale of (nearly) 0 cannot be divided by: start then logs an error and takes the values
// relative to the position alone (as at scale 1), so no block ever holds an infinity or NaN.

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/render/material_property_block.h"

namespace engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShaderOffsetPosition : public engine::Behaviour {
  public:
    static constexpr std::array<const char*, 6> OFFSET_MATERIAL_PROPERTY_NAMES = {
        "_XGradStart", "_XGradEnd", "_YGradStart", "_YGradEnd", "_ZGradStart", "_ZGradEnd"};
    static constexpr const char* Y_FOG_MIN_PROPERTY_NAME = "_YFogMin";
    static constexpr const char* Y_FOG_MAX_PROPERTY_NAME = "_YFogMax";
    static constexpr const char* OFFSET_POSITION_PROPERTY_NAME = "_OffsetPosition";
    static constexpr const char* OFFSET_SCALE_PROPERTY_NAME = "_OffsetScale";
    /// Squared distance beyond which the offset is written again.
    static constexpr float kMoveThreshold = 0.001f;
    /// Scale change beyond which the offset is written again.
    static constexpr float kScaleThreshold = 0.01f;
    /// Smallest local x scale the world values are divided by.
    static constexpr float kMinimumScale = 1e-5f;

    std::vector<engine::Ref<engine::Material>> materials;

    /// The renderers found at start.
    const std::vector<engine::Ref<engine::Renderer>>& foundRenderers() const { return _foundRenderers; }

    void Start() override;
    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<ShaderOffsetPosition>& builder);

  private:
    bool IsOneOfMaterials(const engine::Material* material) const;
    void WriteOffset(engine::Renderer& renderer, const engine::Vector3& position, float scale);

    std::vector<engine::Ref<engine::Renderer>> _foundRenderers;
    engine::Vector3 _previousPosition;
    float _previousScale = 1.0f;
    /// Reused for every read and write of a block, so the late step allocates nothing.
    engine::MaterialPropertyBlock _block;
};
