// The overlay helpers as engine::GL records them: the material, the vertex orders and the batches.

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

// Keeps only the positions, so comparing the result with a literal list checks order and count
// together: one extra, missing or swapped vertex fails.
std::vector<Vector3> Positions(const engine::GLBatch& batch) {
    std::vector<Vector3> out;
    for (const engine::GLVertex& v : batch.vertices) out.push_back(v.position);
    return out;
}

}  // namespace

TEST(GLUtility, SetupMaterialMakesTheHiddenBlendedColouredMaterial) {
    testkit::TestWorld world;
    engine::Material* material = nullptr;
    // The pointer goes in null and comes back set, because the helper fills the caller's own
    // variable.
    GLUtility::SetupMaterial(material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), engine::Shader::Find("Hidden/Internal-Colored"));
    EXPECT_EQ(material->hideFlags, 61);
    EXPECT_EQ(material->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(material->GetInt("_DstBlend"), 10);
    EXPECT_EQ(material->GetInt("_Cull"), 0);
    EXPECT_EQ(material->GetInt("_ZWrite"), 0);
}

TEST(GLUtility, Setup2DGLMakesTheMaterialOncePerFieldAndLoadsOrtho) {
    testkit::TestWorld world;
    const engine::Matrix4x4 callerMatrix = engine::Matrix4x4::Translate({3, 0, 0});
    // A non-identity matrix goes in before the setup, so that the later pop has something
    // recognisable to bring back; with identity, a lost caller matrix would go unnoticed.
    GL::MultMatrix(callerMatrix);

    engine::Material* material = nullptr;
    GLUtility::Setup2DGL(material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), engine::Shader::Find(engine::Shader::kInternalColoredName));
    EXPECT_TRUE(GL::orthoLoaded());
    EXPECT_TRUE(GL::modelMatrix().isIdentity());
    // Drawn while the ortho state is still loaded, because a batch records that state as it is
    // made; this is the batch whose ortho flag is checked at the end.
    GLUtility::GLRenderLine({0, 0}, {1, 1}, {1, 0, 0, 1});
    GL::PopMatrix();  // the caller's pop gives back its own state
    EXPECT_FALSE(GL::orthoLoaded());
    EXPECT_EQ(GL::modelMatrix(), callerMatrix);

    engine::Material* const first = material;
    // The new name marks this material. The second batch reporting it shows that the kept material
    // is also the one bound for drawing, which the pointer check alone would not.
    material->name = "Kept";
    GLUtility::Setup2DGL(material);
    EXPECT_EQ(material, first);
    GLUtility::GLRenderBox({0, 0}, {1, 1}, {0, 1, 0, 1});
    // Each setup needs one pop of its own, even when the material is reused.
    GL::PopMatrix();

    ASSERT_EQ(GL::batches().size(), 2u);
    EXPECT_TRUE(GL::batches()[0].ortho);
    EXPECT_EQ(GL::batches()[1].materialName, "Kept");
}

TEST(GLUtility, VertexHelpersEmitTheirOrdersInGLsCurrentColour) {
    testkit::TestWorld world;
    const engine::Color current(0, 1, 0, 0.5f);
    // Differs from the red handed to the box helper below, so the final loop can tell which of the
    // two colours reached the vertices.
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
    // a = min, b = (min.x, max.y), c = max, d = (max.x, min.y)
    const Vector3 a(0.1f, 0.2f, 0), b(0.1f, 0.8f, 0), c(0.5f, 0.8f, 0), d(0.5f, 0.2f, 0);
    // In line mode each pair of vertices is one segment, so every corner appears twice: a-b is the
    // left edge, a-d the bottom, d-c the right and b-c the top.
    EXPECT_EQ(Positions(batches[1]), (std::vector<Vector3>{a, b, a, d, d, c, b, c}));
    // A quad takes its four corners once, in order round the outline.
    EXPECT_EQ(Positions(batches[2]), (std::vector<Vector3>{a, b, c, d}));
    for (const auto& batch : batches)
        for (const engine::GLVertex& v : batch.vertices) EXPECT_EQ(v.colour, current);  // box colour ignored
}

TEST(GLUtility, RenderLineAndBoxEachMakeOneBatchInTheirColour) {
    testkit::TestWorld world;
    // No Begin or End here: these helpers open and close their own batch, unlike the vertex
    // helpers, which need one open.
    GLUtility::GLRenderLine({0.1f, 0.2f}, {0.3f, 0.4f}, {1, 0, 0, 1});
    GLUtility::GLRenderBox({0.1f, 0.2f}, {0.5f, 0.8f}, {0, 0, 1, 0.5f});
    const auto& batches = GL::batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].mode, GL::Mode::Lines);
    EXPECT_EQ(Positions(batches[0]), (std::vector<Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}}));
    EXPECT_EQ(batches[0].vertices[1].colour, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(batches[1].mode, GL::Mode::Quads);
    ASSERT_EQ(batches[1].vertices.size(), 4u);
    EXPECT_EQ(batches[1].vertices[0].colour, engine::Color(0, 0, 1, 0.5f));
}
