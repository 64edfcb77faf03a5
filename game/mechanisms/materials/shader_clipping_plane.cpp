/*
 * Each step turns the transform into a plane equation, the normal in xyz and the offset along it
 * in w, and compares it with the one last sent before it touches the materials. Both stored values
 * change only after the loop, so slow drift adds up until it passes the threshold.
 */
#include "game/mechanisms/materials/shader_clipping_plane.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "game/devtools/gizmo_extensions.h"

void ShaderClippingPlane::Update() {
    const engine::Vector3 normal = transform()->up();
    // The signed distance from the world origin along the normal: up (0, 1, 0) at height 3 gives
    // 3.
    const float offset = engine::Vector3::Dot(normal, transform()->position());
    // The normal is compared by squared length, so 0.001 there means a change of about 0.032,
    // while the offset is compared in plain units.
    if ((normal - _previousPlaneNormal).sqrMagnitude() <= kChangeThreshold &&
        engine::Mathf::Abs(offset - _previousPlaneOffset) <= kChangeThreshold)
        return;
    const bool first = clippingPlane == ClippingPlane::Plane1;
    const char* followed = first ? kPlane0Property : kPlane1Property;
    const char* other = first ? kPlane1Property : kPlane0Property;
    const engine::Vector4 plane(normal.x, normal.y, normal.z, offset);
    for (const engine::Ref<engine::Material>& material : materials) {
        if (!material) continue;
        material->SetVector(followed, plane);
        if (hideOtherPlane) material->SetVector(other, kHiddenPlane);
    }
    _previousPlaneNormal = normal;
    _previousPlaneOffset = offset;
}

void ShaderClippingPlane::OnDrawGizmosSelected() const {
    GizmoExtensions::DrawPlane(transform()->position(), transform()->up(), transform()->forward(),
                               kGizmoPlaneSize, kGizmoPlaneSize);
}

void ShaderClippingPlane::RegisterType(engine::TypeBuilder<ShaderClippingPlane>& builder) {
    builder.Field("clippingPlane", &ShaderClippingPlane::clippingPlane)
        .Field("hideOtherPlane", &ShaderClippingPlane::hideOtherPlane)
        .Field("materials", &ShaderClippingPlane::materials);
}
