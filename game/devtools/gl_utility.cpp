#include "game/devtools/gl_utility.h"

#include "engine/render/gl_immediate.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace {

constexpr const char* kOverlayMaterialName = "GLUtility 2D Overlay";

engine::Material* CreateOverlayMaterial() {
    engine::Material* material =
        engine::Material::Create(engine::Shader::Find(engine::Shader::kUnlitColorName));
    material->name = kOverlayMaterialName;
    material->SetFloat("_SrcBlend", GLUtility::kSrcBlendSrcAlpha);
    material->SetFloat("_DstBlend", GLUtility::kDstBlendOneMinusSrcAlpha);
    material->SetFloat("_Cull", GLUtility::kCullOff);
    material->SetFloat("_ZWrite", GLUtility::kZWriteOff);
    return material;
}

}  // namespace

void GLUtility::Setup2DGL(engine::Material*& material) {
    if (material == nullptr) material = CreateOverlayMaterial();
    engine::GL::PushMatrix();
    engine::GL::SetPass(*material, 0);
    engine::GL::LoadOrtho();
}

void GLUtility::GLAddLineVerts(engine::Vector2 from, engine::Vector2 to) {
    engine::GL::Vertex3(from.x, from.y, 0.0f);
    engine::GL::Vertex3(to.x, to.y, 0.0f);
}

void GLUtility::GLAddBoxAsLineVerts(engine::Vector2 min, engine::Vector2 max,
                                    const engine::Color& /*colour*/) {
    const engine::Vector2 lowerRight(max.x, min.y);
    const engine::Vector2 upperLeft(min.x, max.y);
    GLAddLineVerts(min, lowerRight);
    GLAddLineVerts(lowerRight, max);
    GLAddLineVerts(max, upperLeft);
    GLAddLineVerts(upperLeft, min);
}

void GLUtility::GLAddQuadVerts(engine::Vector2 min, engine::Vector2 max) {
    engine::GL::Vertex3(min.x, min.y, 0.0f);
    engine::GL::Vertex3(max.x, min.y, 0.0f);
    engine::GL::Vertex3(max.x, max.y, 0.0f);
    engine::GL::Vertex3(min.x, max.y, 0.0f);
}
