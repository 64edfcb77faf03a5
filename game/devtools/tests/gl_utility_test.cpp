#include "game/devtools/gl_utility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl_immediate.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "testkit/test_world.h"

namespace {

using engine::GL;
using engine::Vector3;

std::vector<Vector3> Positions(const engine::GLBatch& batch) {
    std::vector<Vector3> out;
    for (const engine::GLVertex& v : batch.vertices) out.push_back(v.position);
    return out;
}

}  // namespace

TEST(GLUtility, Setup2DGLMakesTheBlendedOverlayMaterialOnceAndLoadsOrtho) {
    testkit::TestWorld world;
    const engine::Matrix4x4 callerMatrix = engine::Matrix4x4::Translate({3, 0, 0});
    GL::MultMatrix(callerMatrix);

    engine::Material* material = nullptr;
    GLUtility::Setup2DGL(material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), engine::Shader::Find(engine::Shader::kUnlitColorName));
    EXPECT_EQ(material->GetFloat("_SrcBlend"), 5.0f);
    EXPECT_EQ(material->GetFloat("_DstBlend"), 10.0f);
    EXPECT_EQ(material->GetFloat("_Cull"), 0.0f);
    EXPECT_EQ(material->GetFloat("_ZWrite"), 0.0f);
    EXPECT_TRUE(GL::orthoLoaded());
    EXPECT_TRUE(GL::modelMatrix().isIdentity());
    GL::Begin(GL::Mode::Lines);
    GL::End();
    GL::PopMatrix();  // the caller's pop gives back its own state
    EXPECT_FALSE(GL::orthoLoaded());
    EXPECT_EQ(GL::modelMatrix(), callerMatrix);

    engine::Material* const first = material;
    material->name = "Kept";
    GLUtility::Setup2DGL(material);
    EXPECT_EQ(material, first);
    GL::Begin(GL::Mode::Lines);
    GL::End();
    GL::PopMatrix();

    ASSERT_EQ(GL::batches().size(), 2u);
    EXPECT_TRUE(GL::batches()[0].ortho);
    EXPECT_EQ(GL::batches()[1].materialName, "Kept");
}

TEST(GLUtility, VertexHelpersEmitFlatPointsInGLsCurrentColour) {
    testkit::TestWorld world;
    const engine::Color current(0, 1, 0, 0.5f);
    GL::Color(current);
    GL::Begin(GL::Mode::Lines);
    GLUtility::GLAddLineVerts({0.1f, 0.2f}, {0.3f, 0.4f});
    GL::End();
    GL::Begin(GL::Mode::Lines);
    GLUtility::GLAddBoxAsLineVerts({0.1f, 0.2f}, {0.5f, 0.8f}, engine::Color(1, 0, 0, 1));
    GL::End();
    GL::Begin(GL::Mode::Quads);
    GLUtility::GLAddQuadVerts({0.1f, 0.2f}, {0.5f, 0.8f});
    GL::End();

    const auto& batches = GL::batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(Positions(batches[0]), (std::vector<Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}}));
    const Vector3 a(0.1f, 0.2f, 0), b(0.5f, 0.2f, 0), c(0.5f, 0.8f, 0), d(0.1f, 0.8f, 0);
    EXPECT_EQ(Positions(batches[1]), (std::vector<Vector3>{a, b, b, c, c, d, d, a}));  // closed outline
    EXPECT_EQ(Positions(batches[2]), (std::vector<Vector3>{a, b, c, d}));
    for (const auto& batch : batches)
        for (const engine::GLVertex& v : batch.vertices) EXPECT_EQ(v.colour, current);  // box colour ignored
}
