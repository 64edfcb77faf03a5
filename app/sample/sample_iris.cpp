/*
 * Copies the iris radius of another object's material into this object's scale each frame.
 */
#include "app/sample/sample_iris.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

void SampleIris::LateUpdate() {
    engine::MeshRenderer* renderer = maskMeshRenderer.Get();
    if (renderer == nullptr) return;
    // The button writes the radius on its renderer's own material copy.
    const float open = std::clamp(renderer->material()->GetFloat("_MaskValue") / kFullyOpen, 0.0f, 1.0f);
    // Only x and y follow the radius: a value of 0.46 gives 0.46 / 0.92 = 0.5, so the disc shows
    // at half size.
    transform()->SetLocalScale({open, open, 1.0f});
}

void SampleIris::RegisterType(engine::TypeBuilder<SampleIris>& builder) {
    builder.Field("maskMeshRenderer", &SampleIris::maskMeshRenderer);
}
