/*
 * Each frame turns the distance to the target into a fraction, runs it through the curve and
 * writes the result to the material.
 */
#include "game/mechanisms/materials/variable_distance_shader_parameter.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

void VariableDistanceShaderParameter::Update() {
    // Both references are checked every frame, so the target or the renderer may be set or cleared
    // while running.
    if (!targetTransform || !targetRenderer) return;
    engine::Material* material = targetRenderer->material();
    if (material == nullptr) return;
    // A distance is never negative, so a farAwayDistance of 0 or less gives the fraction 1.
    const float distance = engine::Vector3::Distance(transform()->position(), targetTransform->position());
    // Compared first, so a far distance of 0 never divides.
    const float t = distance >= farAwayDistance ? 1.0f : engine::Mathf::Clamp01(distance / farAwayDistance);
    // The curve may leave 0..1 between or at its keys, hence the second clamp. With the defaults,
    // a distance of 2.5 gives the fraction 0.25 and writes 0.75.
    material->SetFloat(shaderParameterName, engine::Mathf::Clamp01(distanceParameterCurve.Evaluate(t)));
}

void VariableDistanceShaderParameter::RegisterType(
    engine::TypeBuilder<VariableDistanceShaderParameter>& builder) {
    builder.Field("targetRenderer", &VariableDistanceShaderParameter::targetRenderer)
        .Field("shaderParameterName", &VariableDistanceShaderParameter::shaderParameterName)
        .Field("farAwayDistance", &VariableDistanceShaderParameter::farAwayDistance)
        .Field("distanceParameterCurve", &VariableDistanceShaderParameter::distanceParameterCurve)
        .Field("targetTransform", &VariableDistanceShaderParameter::targetTransform);
}
