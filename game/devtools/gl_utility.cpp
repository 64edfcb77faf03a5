/*
 * Builds the alpha-blended overlay material and feeds lines and quads to engine::GL. Setup2DGL has
 * to run before the rest, because it pushes the matrix and sets the pass that later vertices are
 * drawn with. GLRenderLine and GLRenderBox then open and close a batch themselves, while the GLAdd
 * functions need a surrounding Begin and End of the matching mode.
 */
#include "game/devtools/gl_utility.h"

#include "engine/render/gl_immediate.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace {

constexpr const char* kOverlayMaterialName = "GLUtility 2D Overlay";

}  // namespace

void GLUtility::SetupMaterial(engine::Material*& material) {
    material = engine::Material::Create(engine::Shader::Find(engine::Shader::kInternalColoredName));
    material->name = kOverlayMaterialName;
    material->hideFlags = kHideAndDontSave;
    material->SetInt("_SrcBlend", kSrcBlendSrcAlpha);
    material->SetInt("_DstBlend", kDstBlendOneMinusSrcAlpha);
    material->SetInt("_Cull", kCullOff);
    material->SetInt("_ZWrite", kZWriteOff);
}

void GLUtility::Setup2DGL(engine::Material*& material) {
    // The reference parameter puts the new material in the caller's field, so further calls with
    // that field skip the creation.
    if (material == nullptr) SetupMaterial(material);
    engine::GL::PushMatrix();
    engine::GL::SetPass(*material, 0);
    engine::GL::LoadOrtho();
}

void GLUtility::GLRenderLine(engine::Vector2 from, engine::Vector2 to, const engine::Color& colour) {
    engine::GL::Begin(engine::GL::Mode::Lines);
    engine::GL::Color(colour);
    GLAddLineVerts(from, to);
    engine::GL::End();
}

void GLUtility::GLAddLineVerts(engine::Vector2 from, engine::Vector2 to) {
    engine::GL::Vertex3(from.x, from.y, 0.0f);
    engine::GL::Vertex3(to.x, to.y, 0.0f);
}

void GLUtility::GLAddBoxAsLineVerts(engine::Vector2 min, engine::Vector2 max,
                                    const engine::Color& /*colour*/) {
    // Line mode joins vertices in separate pairs, so four sides take eight vertices and each
    // corner is sent twice.
    GLAddLineVerts({min.x, min.y}, {min.x, max.y});
    GLAddLineVerts({min.x, min.y}, {max.x, min.y});
    GLAddLineVerts({max.x, min.y}, {max.x, max.y});
    GLAddLineVerts({min.x, max.y}, {max.x, max.y});
}

void GLUtility::GLAddQuadVerts(engine::Vector2 min, engine::Vector2 max) {
    // Quad mode joins the corners in the order sent, so they must go round the edge; swapping two
    // would cross the shape.
    engine::GL::Vertex3(min.x, min.y, 0.0f);
    engine::GL::Vertex3(min.x, max.y, 0.0f);
    engine::GL::Vertex3(max.x, max.y, 0.0f);
    engine::GL::Vertex3(max.x, min.y, 0.0f);
}

void GLUtility::GLRenderBox(engine::Vector2 min, engine::Vector2 max, const engine::Color& colour) {
    engine::GL::Begin(engine::GL::Mode::Quads);
    engine::GL::Color(colour);
    GLAddQuadVerts(min, max);
    engine::GL::End();
}
