// Immediate-mode drawing: batches as recorded, the matrix stack, and misuse.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Drives the immediate-mode recorder through its static calls and checks the batches it leaves
// behind. Colour, material, matrix and projection are current state that Begin, the vertex calls
// and End capture into a batch, while PushMatrix and PopMatrix save and restore only matrix and
// projection. Everything is shared between tests, so each one makes its own TestWorld before the
// first GL call and starts with no batches and an empty stack. DrawRecorded finally turns the
// recorded batches into pixels and empties the record.
Material* Unlit(const char* name) {
    Material* material = Material::Create(Shader::Find(Shader::kUnlitColorName));
    material->name = name;
    return material;
}

}  // namespace

TEST(GL, BatchKeepsModeVerticesColoursMatrixProjectionAndMaterial) {
    testkit::TestWorld world;
    const Material* overlay = Unlit("Overlay");
    const Matrix4x4 shift = Matrix4x4::Translate({0.25f, 0.5f, 0.0f});

    GL::PushMatrix();
    ASSERT_TRUE(GL::SetPass(*overlay, 0));
    GL::LoadOrtho();
    // Has to follow LoadOrtho, which resets the model matrix to identity and would wipe the shift.
    GL::MultMatrix(shift);
    GL::Color({1, 0, 0, 1});
    GL::Begin(GL::Mode::Quads);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    // Colour is captured per vertex, so changing it inside the batch affects only the last two
    // corners; it also stays current for the line batch below.
    GL::Color({0, 0, 1, 0.5f});
    GL::Vertex({1, 1, 0});
    GL::Vertex({0, 1, 0});
    GL::End();
    GL::PopMatrix();
    GL::Begin(GL::Mode::Lines);  // after the pop: no ortho, identity, colour and material kept
    GL::Vertex3(0, 0, 5);
    GL::Vertex3(0, 0, 6);
    GL::End();

    const auto& batches = GL::batches();
    ASSERT_EQ(batches.size(), 2u);
    const GLBatch& quad = batches[0];
    EXPECT_EQ(quad.mode, GLMode::Quads);
    EXPECT_TRUE(quad.ortho);
    EXPECT_EQ(quad.modelMatrix, shift);
    EXPECT_EQ(quad.materialName, "Overlay");
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[1].position, Vector3(1, 0, 0));
    EXPECT_EQ(quad.vertices[1].colour, Color(1, 0, 0, 1));
    EXPECT_EQ(quad.vertices[2].colour, Color(0, 0, 1, 0.5f));

    const GLBatch& line = batches[1];
    EXPECT_EQ(line.mode, GLMode::Lines);
    EXPECT_FALSE(line.ortho);
    EXPECT_TRUE(line.modelMatrix.isIdentity());
    EXPECT_EQ(line.materialName, "Overlay");
    EXPECT_EQ(line.vertices[0].colour, Color(0, 0, 1, 0.5f));
}

TEST(GL, NestedPushesRestoreInReverseOrder) {
    testkit::TestWorld world;
    const Matrix4x4 a = Matrix4x4::Translate({1, 0, 0});
    const Matrix4x4 b = Matrix4x4::Scale({2, 2, 2});
    GL::MultMatrix(a);
    GL::PushMatrix();
    GL::MultMatrix(b);
    // The new matrix multiplies on the right of the current one. Order matters here, since a
    // translation and a scale do not commute.
    EXPECT_EQ(GL::modelMatrix(), a * b);
    GL::PushMatrix();
    GL::LoadOrtho();
    EXPECT_TRUE(GL::modelMatrix().isIdentity());
    GL::PopMatrix();
    // The pop brings back the projection along with the matrix, so the inner LoadOrtho does not
    // leak out.
    EXPECT_FALSE(GL::orthoLoaded());
    EXPECT_EQ(GL::modelMatrix(), a * b);
    GL::PopMatrix();
    EXPECT_EQ(GL::modelMatrix(), a);
    GL::LoadIdentity();
    EXPECT_TRUE(GL::modelMatrix().isIdentity());
}

TEST(GL, MisuseWritesAnErrorAndRecordsNothingExtra) {
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* error;
        // Number of finished batches expected after the misuse.
        std::size_t batches;
    };
    const Case cases[] = {
        {"end without begin", [] { GL::End(); }, "GL.End without Begin", 0},
        {"pop with nothing pushed", [] { GL::PopMatrix(); }, "GL.PopMatrix without", 0},
        {"vertex outside a batch", [] { GL::Vertex3(1, 2, 3); }, "GL.Vertex outside", 0},
        {"begin inside a batch ends the open one",
         [] {
             GL::Begin(GL::Mode::Lines);
             GL::Vertex3(0, 0, 0);
             GL::Vertex3(1, 0, 0);
             // The open Lines batch is closed with its two vertices and counts as the one recorded
             // batch; this Quads batch is never ended, so it is not counted.
             GL::Begin(GL::Mode::Quads);
         },
         "GL.Begin inside an open batch", 1},
        {"push past the stack's depth",
         [] {
             // The <= makes one push more than the stack holds, so exactly one is refused.
             for (int i = 0; i <= GL::kMaxMatrixStackDepth; ++i) GL::PushMatrix();
         },
         "matrix stack is full", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps an open batch or a full stack from reaching the next
        // one.
        testkit::TestWorld world;
        world.log().ExpectError(c.error);
        c.act();
        EXPECT_EQ(world.log().Count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(GL::batches().size(), c.batches);
    }
}

TEST(GL, StackDepthLimitKeepsEarlierPushesPoppable) {
    testkit::TestWorld world;
    world.log().ExpectError("matrix stack is full");
    for (int i = 0; i < GL::kMaxMatrixStackDepth; ++i) {
        // Shifting before each push gives every saved level its own x: 1 for the first, 2 for the
        // second, and so on.
        GL::MultMatrix(Matrix4x4::Translate({1, 0, 0}));
        GL::PushMatrix();
    }
    GL::PushMatrix();  // refused
    for (int i = 0; i < GL::kMaxMatrixStackDepth; ++i) GL::PopMatrix();
    // The last pop must reach the first saved matrix, x = 1. Had the refused push taken a level or
    // pushed out the oldest one, the same number of pops would end at x = 2.
    EXPECT_EQ(GL::modelMatrix().GetPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(world.log().Count(LogLevel::Error, "PopMatrix without"), 0);
}

TEST(GL, SetPassRefusesAPassTheMaterialLacksAndKeepsTheLastMaterial) {
    testkit::TestWorld world;
    world.log().ExpectError("has no pass 1");
    EXPECT_TRUE(GL::SetPass(*Unlit("First"), 0));
    EXPECT_FALSE(GL::SetPass(*Unlit("Second"), 1));
    // A batch without vertices is still recorded, which is enough to read the material name from
    // it.
    GL::Begin(GL::Mode::Triangles);
    GL::End();
    ASSERT_EQ(GL::batches().size(), 1u);
    EXPECT_EQ(GL::batches()[0].materialName, "First");
}

TEST(GL, TrailingVerticesOfAnUnfinishedPrimitiveAreDroppedWithAWarning) {
    const struct {
        GLMode mode;
        int given;
        std::size_t kept;
    } cases[] = {
        {GLMode::Lines, 3, 2}, {GLMode::Triangles, 5, 3}, {GLMode::Quads, 7, 4}, {GLMode::Quads, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        testkit::TestWorld world;
        GL::Begin(c.mode);
        for (int i = 0; i < c.given; ++i) GL::Vertex3(static_cast<float>(i), 0, 0);
        GL::End();
        ASSERT_EQ(GL::batches().size(), 1u);
        // Only whole primitives stay: 7 quad vertices make one quad of 4 and drop 3, while 8 make
        // two quads and give no warning.
        EXPECT_EQ(GL::batches()[0].vertices.size(), c.kept);
        EXPECT_EQ(world.log().Count(LogLevel::Warning, "trailing"),
                  c.kept == static_cast<std::size_t>(c.given) ? 0 : 1);
    }
}

TEST(GL, RecordStopsAtItsCapacityUntilCleared) {
    testkit::TestWorld world;
    // Runs two batches past the capacity, so the single warning below shows that it is not
    // repeated for each dropped batch.
    for (int i = 0; i <= GL::kMaxRecordedBatches + 1; ++i) {
        GL::Begin(GL::Mode::Lines);
        GL::End();
    }
    EXPECT_EQ(GL::batches().size(), static_cast<std::size_t>(GL::kMaxRecordedBatches));
    EXPECT_EQ(world.log().Count(LogLevel::Warning, "dropped until GL.Clear"), 1);
    GL::Clear();
    GL::Begin(GL::Mode::Lines);
    GL::End();
    EXPECT_EQ(GL::batches().size(), 1u);
}

TEST(GL, EngineResetForgetsBatchesAndState) {
    testkit::TestWorld world;
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Color({1, 0, 0, 1});
    GL::SetPass(*Unlit("Overlay"), 0);
    GL::Begin(GL::Mode::Lines);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::End();
    GL::Begin(GL::Mode::Lines);  // left open across the reset
    Engine::Reset();

    EXPECT_TRUE(GL::batches().empty());
    EXPECT_FALSE(GL::orthoLoaded());
    GL::Begin(GL::Mode::Lines);  // no error: the open batch went with the reset
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::End();
    ASSERT_EQ(GL::batches().size(), 1u);
    // White and an empty material name are the starting state; the red and the Overlay material
    // set before the reset are gone.
    EXPECT_EQ(GL::batches()[0].vertices[0].colour, Color(1, 1, 1, 1));
    EXPECT_EQ(GL::batches()[0].materialName, "");
    world.log().ExpectError("PopMatrix without");
    GL::PopMatrix();  // the pushed state went too
}

TEST(GL, DrawRecordedBlendsScreenSpaceLinesAndQuadsAndForgetsThem) {
    testkit::TestWorld world;
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::Mode::Quads);
    GL::Color({1, 0, 0, 0.5f});
    GL::Vertex3(0.2f, 0.2f, 0);
    GL::Vertex3(0.2f, 0.6f, 0);
    GL::Vertex3(0.6f, 0.6f, 0);
    GL::Vertex3(0.6f, 0.2f, 0);
    GL::End();
    GL::Begin(GL::Mode::Lines);
    GL::Color({0, 1, 0, 1});
    // On a frame 10 pixels high, y = 0.95 is 9.5 pixels up, inside row 9, and x from 0 to 1 spans
    // the whole row.
    GL::Vertex3(0.0f, 0.95f, 0);
    GL::Vertex3(1.0f, 0.95f, 0);
    GL::End();
    GL::PopMatrix();
    // The pop took the ortho projection away. Read as screen coordinates, this line would run
    // along the diagonal and colour pixels (1, 1) and (7, 7), which are checked to be still blue.
    GL::Begin(GL::Mode::Lines);  // world space: not drawn on the screen
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 1, 0);
    GL::End();

    FrameBuffer frame(10, 10, false);
    frame.Clear({0, 0, 255, 255});
    GL::DrawRecorded(frame);
    // The quad spans 0.2 to 0.6, pixels 2 to 5, so (3, 3) is inside. Half of 255 is 127.5, which
    // rounds to 128 in both red and blue.
    EXPECT_EQ(frame.GetPixel(3, 3), Color32(128, 0, 128, 255)) << "half red over blue";
    EXPECT_EQ(frame.GetPixel(1, 1), Color32(0, 0, 255, 255)) << "outside the quad and off the world line";
    EXPECT_EQ(frame.GetPixel(7, 7), Color32(0, 0, 255, 255));
    for (int x = 0; x < 10; ++x) EXPECT_EQ(frame.GetPixel(x, 9), Color32(0, 255, 0, 255)) << x;
    // The world-space batch is removed as well, although it was not drawn.
    EXPECT_TRUE(GL::batches().empty());
}
