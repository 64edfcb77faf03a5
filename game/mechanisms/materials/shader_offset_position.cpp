/*
 * Start converts the authored values once per matching renderer, reading them from the shared
 * material and leaving that material as it is. LateUpdate then refreshes only the position and
 * scale on the renderers Start found, so a renderer added later is not picked up. Both go through
 * the one scratch block, which is loaded from the renderer before each change.
 */
#include "game/mechanisms/materials/shader_offset_position.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector4.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

// Null is turned away first, since a renderer without a material would otherwise match an empty
// slot in the list.
bool ShaderOffsetPosition::IsOneOfMaterials(const engine::Material* material) const {
    if (material == nullptr) return false;
    for (const engine::Ref<engine::Material>& candidate : materials)
        if (candidate == material) return true;
    return false;
}

void ShaderOffsetPosition::Start() {
    const engine::Vector3 p = transform()->position();
    const float s = transform()->localScale().x;
    // Storing the start pose keeps the first late step from writing the same offset again.
    _previousPosition = p;
    _previousScale = s;
    float divisor = s;
    if (engine::Mathf::Abs(s) < kMinimumScale) {
        D::Error("ShaderOffsetPosition", gameObject()->name,
                 "has a local x scale of 0; its world values are offset by position only.", this);
        divisor = 1.0f;
    }

    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, false);
    _foundRenderers.clear();
    for (engine::Renderer* renderer : renderers) {
        engine::Material* shared = renderer->sharedMaterial();
        if (!IsOneOfMaterials(shared)) continue;
        _foundRenderers.emplace_back(renderer);
        // Starting from the renderer's current block keeps values that were already in it when the
        // block is written back.
        renderer->GetPropertyBlock(_block);
        for (const char* name : OFFSET_MATERIAL_PROPERTY_NAMES) {
            // With the object at x 4 and scale 2, an authored x of 10 becomes (10 - 4) / 2 = 3,
            // and 3 x 2 + 4 gives 10 again.
            const engine::Vector4 v = shared->GetVector(name);
            _block.SetVector(name, engine::Vector4((v.x - p.x) / divisor, (v.y - p.y) / divisor,
                                                   (v.z - p.z) / divisor, 0.0f));
        }
        // Fog heights are single numbers, so only the y position is taken off, but they share the
        // x scale as divisor.
        for (const char* name : {Y_FOG_MIN_PROPERTY_NAME, Y_FOG_MAX_PROPERTY_NAME})
            _block.SetFloat(name, (shared->GetFloat(name) - p.y) / divisor);
        _block.SetVector(OFFSET_POSITION_PROPERTY_NAME, engine::Vector4(p.x, p.y, p.z, 0.0f));
        _block.SetFloat(OFFSET_SCALE_PROPERTY_NAME, s);
        renderer->SetPropertyBlock(&_block);
    }
}

void ShaderOffsetPosition::LateUpdate() {
    const engine::Vector3 p = transform()->position();
    const float s = transform()->localScale().x;
    if ((p - _previousPosition).sqrMagnitude() <= kMoveThreshold &&
        engine::Mathf::Abs(s - _previousScale) <= kScaleThreshold)
        return;
    for (const engine::Ref<engine::Renderer>& renderer : _foundRenderers)
        if (renderer) WriteOffset(*renderer, p, s);
    _previousPosition = p;
    _previousScale = s;
}

void ShaderOffsetPosition::WriteOffset(engine::Renderer& renderer, const engine::Vector3& position,
                                       float scale) {
    // The values made relative at start live in this same block, so it is read back before the two
    // offset entries are replaced.
    renderer.GetPropertyBlock(_block);
    _block.SetVector(OFFSET_POSITION_PROPERTY_NAME,
                     engine::Vector4(position.x, position.y, position.z, 0.0f));
    _block.SetFloat(OFFSET_SCALE_PROPERTY_NAME, scale);
    renderer.SetPropertyBlock(&_block);
}

void ShaderOffsetPosition::RegisterType(engine::TypeBuilder<ShaderOffsetPosition>& builder) {
    builder.Field("materials", &ShaderOffsetPosition::materials);
}
