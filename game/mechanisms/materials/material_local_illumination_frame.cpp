/*
 * Computes the object's position and rotation frame once per Update and writes the same values to
 * two sets of materials. Entries of the materials list are written directly, so whatever else uses
 * such a material gets this object's frame too. Entries of the renderers list are reached through
 * each renderer's own material, which keeps the values to that renderer. Start fills the materials
 * list only when it is empty, so a list set up beforehand is kept.
 */
#include "game/mechanisms/materials/material_local_illumination_frame.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/math/vector4.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

void MaterialLocalIlluminationFrame::Start() {
    if (materials.empty()) GetSharedMaterials();
}

void MaterialLocalIlluminationFrame::GetSharedMaterials() {
    // Clearing comes before the search, so a failed one leaves no material from an earlier call to
    // be written.
    materials.clear();
    engine::Renderer* renderer = gameObject()->GetComponent<engine::Renderer>();
    // A renderer on the object itself wins; those below it are searched only when it has none.
    if (renderer == nullptr) renderer = gameObject()->GetComponentInChildren<engine::Renderer>();
    if (renderer == nullptr) {
        D::Error("MaterialLocalIlluminationFrame", gameObject()->name,
                 "has no renderer on or below it to take a material from; no material is written.", this);
        return;
    }
    // A renderer without a shared material leaves an empty entry here, which Update skips.
    materials.emplace_back(renderer->sharedMaterial());
}

void MaterialLocalIlluminationFrame::Update() {
    const engine::Vector3 position = transform()->position();
    // Position and scale stay out of the matrix, so it turns directions without changing their
    // length. For an object turned 90 degrees about an axis, the frame turns by 90 degrees and the
    // inverse turns back by 90.
    const engine::Matrix4x4 frame = engine::Matrix4x4::Rotate(transform()->rotation());
    const engine::Matrix4x4 inverse = frame.inverse();
    for (const engine::Ref<engine::Material>& material : materials)
        if (material) SetLocalIlluminationFrame(*material, position, frame, inverse);
    // Outside play the step ends here, before any renderer is asked for its own material.
    if (!engine::Application::IsPlaying()) return;
    for (const engine::Ref<engine::Renderer>& renderer : renderers) {
        if (!renderer) continue;
        if (engine::Material* own = renderer->material())
            SetLocalIlluminationFrame(*own, position, frame, inverse);
    }
}

void MaterialLocalIlluminationFrame::SetLocalIlluminationFrame(
    engine::Material& material, const engine::Vector3& position, const engine::Matrix4x4& illuminationFrame,
    const engine::Matrix4x4& inverseIlluminationFrame) {
    material.SetVector(kPositionProperty, engine::Vector4(position.x, position.y, position.z, 0.0f));
    material.SetMatrix(kOrientationProperty, illuminationFrame);
    material.SetMatrix(kInverseOrientationProperty, inverseIlluminationFrame);
}

void MaterialLocalIlluminationFrame::RegisterType(
    engine::TypeBuilder<MaterialLocalIlluminationFrame>& builder) {
    builder.Field("materials", &MaterialLocalIlluminationFrame::materials)
        .Field("renderers", &MaterialLocalIlluminationFrame::renderers);
}
