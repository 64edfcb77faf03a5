/*
 * Each step derives both heights of the band from the transform and passes them on only when one
 * differs enough from the pair last written. That pair is stored after the loop, so small moves
 * add up until they count.
 */
#include "game/mechanisms/materials/shader_fog_center.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"

void ShaderFogCenter::Update() {
    const float top = transform()->position().y;
    // At height 10, with fogLength 2 and a world y scale of 3, the bottom is 4.
    const float bottom = top - fogLength * transform()->lossyScale().y;
    if (engine::Mathf::Abs(top - _previousFogMinPosition) <= kChangeThreshold &&
        engine::Mathf::Abs(bottom - _previousFogMaxPosition) <= kChangeThreshold)
        return;
    for (const engine::Ref<engine::Material>& material : materials) {
        if (!material) continue;
        material->SetFloat(KEY_YFOGMIN_PROPERTY, top);
        material->SetFloat(KEY_YFOGMAX_PROPERTY, bottom);
    }
    _previousFogMinPosition = top;
    _previousFogMaxPosition = bottom;
}

void ShaderFogCenter::RegisterType(engine::TypeBuilder<ShaderFogCenter>& builder) {
    builder.Field("fogLength", &ShaderFogCenter::fogLength).Field("materials", &ShaderFogCenter::materials);
}
