// Frames filled on the worker pool are the frames one thread fills, byte for byte.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer_system.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "testkit/render_scene.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Renders one unchanged scene with several worker counts and compares the frames pixel by pixel.
// The frame with zero workers is the reference, and the pooled frames must equal it exactly, with
// no tolerance. One test uses the bench scene in both projections, the other a scene built to mix
// textures, blending, particles and lines. The worker count and screen size are static state, so
// the fixture puts them back after each test. The scene must not be stepped between the frames
// that are compared.
std::vector<Color32> FrameWith(int workerThreads) {
    RenderSystem::SetWorkerThreads(workerThreads);
    RenderSystem::RenderFrame();
    const auto pixels = FrameBuffer::Screen().color();
    // Copies the pixels out, as the next frame is drawn to the same screen buffer and the
    // reference has to outlast it.
    return {pixels.begin(), pixels.end()};
}

void ExpectSameFrames() {
    const std::vector<Color32> one = FrameWith(0);
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        const std::vector<Color32> pooled = FrameWith(threads);
        // Must stop here on a mismatch, because the loop below indexes both frames by the first
        // one's size.
        ASSERT_EQ(one.size(), pooled.size());
        int differing = 0;
        // Counts the differences instead of checking each pixel, so a broken frame gives one
        // failure with a number, not thousands of lines.
        for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] == pooled[i] ? 0 : 1;
        EXPECT_EQ(0, differing) << "pixels that differ from the one-thread frame";
    }
}

class ParallelRenderTest : public ::testing::Test {
  protected:
    // Both settings outlive the test world. Without this, later tests would inherit eight workers
    // and the 300 x 500 screen.
    void TearDown() override {
        RenderSystem::SetWorkerThreads(0);
        Screen::ResetForTests();
    }
    testkit::TestWorld world;
};

TEST_F(ParallelRenderTest, TheBenchSceneIsTheSameOnEveryThreadCount) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        testkit::RenderBenchScene::Build(orthographic);
        ExpectSameFrames();
        // Clears the orthographic scene before the perspective one is built, so that the second
        // comparison does not draw both.
        Engine::Reset();
    }
}

// Textures, per-vertex colours, blending, particles and lines, with triangles crossing tile borders.
TEST_F(ParallelRenderTest, TexturedBlendedAndGeneratedGeometryIsTheSameOnEveryThreadCount) {
    Screen::SetSize(300, 500);
    RenderSystem::Install();
    Camera* camera = world.Spawn<Camera>("Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;

    Texture2D* texture = Texture2D::Create(8, 8);
    for (int i = 0; i < 64; ++i)
        texture->SetPixel(i % 8, i / 8, Color32(static_cast<std::uint8_t>(i * 4), 90, 200, 255));
    Material* textured = Material::Create(Shader::Find(Shader::kUberName));
    textured->EnableKeyword("TEXTURE_ON");
    textured->SetMainTexture(texture);
    // Repeats the texture across the fan, so texture lookups run past its edges as well as inside
    // it.
    textured->SetTextureScale("_MainTex", {3.0f, 2.0f});
    ShaderDescription tintedShader;
    tintedShader.name = "Test/Tinted";
    Material* tinted = Material::Create(Shader::Register(tintedShader));
    // Sends this material through the transparent queue, where the result depends on the order in
    // which overlapping pixels are blended.
    tinted->SetRenderQueue(RenderQueue::Transparent);

    Mesh* fan = Mesh::Create("Fan");
    // Vertex 0 is the hub, placed a little off centre so that the 40 triangles around it differ in
    // shape.
    std::vector<Vector3> vertices = {{0.1f, -0.2f, 0}};
    std::vector<Vector2> uvs = {{0.5f, 0.5f}};
    std::vector<Color> colors = {Color(1, 1, 1, 0.7f)};
    std::vector<int> triangles;
    for (int i = 0; i < 40; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 40.0f;
        vertices.emplace_back(4.5f * std::cos(angle), 4.5f * std::sin(angle), 0.0f);
        uvs.emplace_back(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
        colors.emplace_back(0.5f + 0.5f * std::cos(angle), 0.3f, 0.5f + 0.5f * std::sin(angle), 0.6f);
        // The modulo closes the fan: for i = 39 the triangle is {0, 40, 1}, back to the first rim
        // vertex.
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % 40});
    }
    fan->SetVertices(vertices);
    fan->SetUV(uvs);
    fan->SetColors(colors);
    fan->SetTriangles(triangles);
    // Both objects share the one mesh. The tinted fan at z -1 is nearer the camera at z -10 than
    // the textured one at z 1, so it blends over it. The turns of 17 and -17 degrees keep their
    // edges from lining up.
    for (auto [material, z] : {std::pair{textured, 1.0f}, std::pair{tinted, -1.0f}}) {
        GameObject* object = world.Create("Fan");
        object->transform()->SetPositionAndRotation({0, 0, z}, Quaternion::Euler(0, 0, z * 17.0f));
        object->AddComponent<MeshFilter>()->SetSharedMesh(fan);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    ParticleSystem* particles = world.Spawn<ParticleSystem>("Particles");
    particles->main.startColor = Color(1, 0.5f, 0, 0.5f);
    particles->main.startSpeed = 3.0f;
    // Gives the particle system time to emit before the comparison. ExpectSameFrames does not step
    // the world, so its frames are compared at one point in time.
    world.Step(20);
    LineRenderer* line = world.Spawn<LineRenderer>("Line");
    line->SetPositions(std::vector<Vector3>{{-4, -4, -2}, {0, 3, -2}, {4, -3, -2}});
    line->SetColors(Color::red, Color(0, 0, 1, 0.5f));
    // Different end widths and colours make both change along the line.
    line->startWidth = 0.1f;
    line->endWidth = 0.7f;
    ExpectSameFrames();
}

}  // namespace
