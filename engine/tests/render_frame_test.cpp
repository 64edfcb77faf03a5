// The software renderer: what cameras draw into the frame buffer (coverage, depth, blending,
// projections, targets, visibility) and when frames are drawn at all.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/render_request.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer_system.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "testkit/test_world.h"

namespace engine {
void PrintTo(Color32 c, std::ostream* os) {
    *os << "(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}
}  // namespace engine

using namespace engine;

namespace {

// 100 x 100 pixels over an orthographic half-height of 5: ten pixels per world unit, and the world
// origin at pixel (50, 50).
constexpr int kScreen = 100;
const Color32 kRed(255, 0, 0, 255);
const Color32 kBlue(0, 0, 255, 255);
const Color32 kBackground(0, 0, 0, 255);

Mesh* CubeMesh() {
    Mesh* mesh = Mesh::Create("Cube");
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    mesh->SetVertices(v);
    const std::vector<int> faces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                    2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    mesh->SetTriangles(faces);
    return mesh;
}

/// A square of the given side in the XY plane, wound clockwise as seen from -z.
Mesh* QuadMesh(float side) {
    Mesh* mesh = Mesh::Create("Quad");
    const float h = side / 2;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

Material* Colored(Color color, int queue = -1) {
    Material* m = Material::Create(Shader::Find(Shader::kUberName));
    m->SetColor(color);
    m->SetRenderQueue(queue);
    return m;
}

struct PixelBox {
    int minX = kScreen, minY = kScreen, maxX = -1, maxY = -1, count = 0;
    int area() const { return count == 0 ? 0 : (maxX - minX + 1) * (maxY - minY + 1); }
};

PixelBox BoxOf(const FrameBuffer& buffer, Color32 color) {
    PixelBox box;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x)
            if (buffer.GetPixel(x, y) == color) {
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
                ++box.count;
            }
    return box;
}

void ExpectNearColor(Color32 expected, Color32 actual, int tolerance = 1) {
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(kScreen, kScreen);
        RenderSystem::Install();
        Engine::SetRenderEnabled(true);
    }
    void TearDown() override { Screen::ResetForTests(); }

    Camera* SpawnCamera(Vector3 position, Quaternion rotation = Quaternion::identity, bool ortho = true) {
        Camera* camera = world.Spawn<Camera>("Camera");
        camera->transform()->SetPositionAndRotation(position, rotation);
        camera->orthographic = ortho;
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = Color::black;
        return camera;
    }

    MeshRenderer* SpawnMesh(Mesh* mesh, Material* material, Vector3 position) {
        GameObject* object = world.Create("Mesh");
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    const FrameBuffer& Frame() {
        world.Step();
        return FrameBuffer::Screen();
    }

    testkit::TestWorld world;
};

TEST_F(RenderTest, RedCubeCoversItsPixelRectangleOnTheBackground) {
    SpawnCamera({0, 0, -10});
    SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 0});
    const FrameBuffer& frame = Frame();

    const PixelBox red = BoxOf(frame, kRed);
    EXPECT_EQ(45, red.minX);
    EXPECT_EQ(54, red.maxX);
    EXPECT_EQ(45, red.minY);
    EXPECT_EQ(54, red.maxY);
    EXPECT_EQ(red.area(), red.count) << "holes or stray pixels in the cube";
    EXPECT_EQ(kScreen * kScreen - red.count, BoxOf(frame, kBackground).count);
}

// A red cube at the origin and a blue one half a unit right and two units further along +z: from
// the front the red one hides the blue one's left half; from behind (x mirrored on screen) the blue
// one is in front.
TEST_F(RenderTest, NearerCubeHidesTheOtherWhereTheyOverlap) {
    struct Case {
        const char* name;
        Vector3 position;
        Quaternion rotation;
        int redOnlyX, overlapX, blueOnlyX;
        Color32 overlap;
    };
    const Case cases[] = {
        {"front", {0, 0, -10}, Quaternion::identity, 47, 52, 57, kRed},
        {"behind", {0, 0, 10}, Quaternion::Euler(0, 180, 0), 52, 47, 42, kBlue},
    };
    SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 0});
    SpawnMesh(CubeMesh(), Colored(Color::blue), {0.5f, 0, 2});
    Camera* camera = SpawnCamera({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform()->SetPositionAndRotation(c.position, c.rotation);
        const FrameBuffer& frame = Frame();
        EXPECT_EQ(kRed, frame.GetPixel(c.redOnlyX, 50));
        EXPECT_EQ(c.overlap, frame.GetPixel(c.overlapX, 50));
        EXPECT_EQ(kBlue, frame.GetPixel(c.blueOnlyX, 50));
        EXPECT_EQ(kBackground, frame.GetPixel(50, 60));
    }
}

TEST_F(RenderTest, TransparentQuadsBlendBackToFrontOverTheBackground) {
    SpawnCamera({0, 0, -10});
    // Made near first, so drawing in creation order would get the mix wrong.
    SpawnMesh(QuadMesh(4), Colored(Color(0, 1, 0, 0.5f), RenderQueue::Transparent), {1, 0, -1});
    SpawnMesh(QuadMesh(4), Colored(Color(1, 0, 0, 0.5f), RenderQueue::Transparent), {-1, 0, 0});
    const FrameBuffer& frame = Frame();

    ExpectNearColor(Color32(128, 0, 0, 255), frame.GetPixel(35, 50));   // red alone over black
    ExpectNearColor(Color32(0, 128, 0, 255), frame.GetPixel(65, 50));   // green alone
    ExpectNearColor(Color32(64, 128, 0, 255), frame.GetPixel(50, 50));  // green over (red over black)
}

// Shared edges with alpha 0.5: a pixel drawn twice shows as a darker red, a pixel missed shows the
// background. The fan's edges meet at an off-grid centre; the square's sides and diagonal run exactly
// through pixel centres, where only the fill rule decides (left and top sides in, the others out).
TEST_F(RenderTest, SharedEdgesCoverEachPixelExactlyOnce) {
    SpawnCamera({0, 0, -10});
    Material* half = Colored(Color(1, 0, 0, 0.5f), RenderQueue::Transparent);
    const Color32 once(128, 0, 0, 191);

    constexpr int kSlices = 17;
    constexpr float kRadius = 3.7f;
    Mesh* fan = Mesh::Create("Fan");
    std::vector<Vector3> vertices = {{0.013f, -0.027f, 0}};
    std::vector<int> triangles;
    for (int i = 0; i < kSlices; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSlices + 0.1f;
        vertices.emplace_back(kRadius * std::cos(angle), kRadius * std::sin(angle), 0.0f);
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % kSlices});
    }
    fan->SetVertices(vertices);
    fan->SetTriangles(triangles);
    // Pixel centres sit at world (n + 0.5 - 50) / 10: this square spans centres 45.5 .. 55.5.
    Mesh* square = Mesh::Create("Square");
    square->SetVertices({{-0.45f, -0.45f, 0}, {-0.45f, 0.55f, 0}, {0.55f, 0.55f, 0}, {0.55f, -0.45f, 0}});
    square->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});

    MeshRenderer* renderer = SpawnMesh(fan, half, {0, 0, 0});
    const FrameBuffer& frame = Frame();
    int inner = 0;
    for (int y = 0; y < kScreen; ++y) {
        for (int x = 0; x < kScreen; ++x) {
            const Color32 p = frame.GetPixel(x, y);
            EXPECT_TRUE(p == once || p == kBackground) << "fan pixel " << x << ", " << y << " drawn twice";
            // Inside the polygon's inscribed circle, less a pixel: certainly covered.
            const float dx = (x + 0.5f - 50.0f) / 10.0f - 0.013f, dy = (y + 0.5f - 50.0f) / 10.0f + 0.027f;
            const float r = kRadius * 0.98f - 0.15f;
            if (dx * dx + dy * dy < r * r) {
                ++inner;
                EXPECT_EQ(once, p) << "fan hole at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(inner, 3000);

    renderer->gameObject()->GetComponent<MeshFilter>()->SetSharedMesh(square);
    const PixelBox box = BoxOf(Frame(), once);
    EXPECT_EQ(45, box.minX);
    EXPECT_EQ(54, box.maxX);
    EXPECT_EQ(46, box.minY);
    EXPECT_EQ(55, box.maxY);
    EXPECT_EQ(100, box.count);
    EXPECT_EQ(kScreen * kScreen - 100, BoxOf(Frame(), kBackground).count) << "diagonal pixels drawn twice";
}

TEST_F(RenderTest, PerspectiveShrinksWithDistance) {
    struct Case {
        float distance;
        int minPixel, maxPixel;  // a 2-unit quad seen with a 90-degree field of view
    };
    const Case cases[] = {{5, 40, 59}, {10, 45, 54}};
    Camera* camera = SpawnCamera({0, 0, 0}, Quaternion::identity, false);
    camera->fieldOfView = 90.0f;
    MeshRenderer* quad = SpawnMesh(QuadMesh(2), Colored(Color::red), {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        quad->transform()->SetPosition({0, 0, c.distance});
        const PixelBox red = BoxOf(Frame(), kRed);
        EXPECT_EQ(c.minPixel, red.minX);
        EXPECT_EQ(c.maxPixel, red.maxX);
        EXPECT_EQ(c.minPixel, red.minY);
        EXPECT_EQ(c.maxPixel, red.maxY);
        EXPECT_EQ(red.area(), red.count);
    }
}

TEST_F(RenderTest, CubeCrossingTheNearPlaneIsClippedNotLost) {
    Camera* camera = SpawnCamera({0, 0, 0}, Quaternion::identity, false);
    camera->fieldOfView = 90.0f;
    camera->nearClipPlane = 1.0f;
    // Spans z 0.5..1.5, so the near plane cuts its sides: a side's part beyond the plane projects to
    // pixels 25..33; dropping the cut triangles loses it, not clipping them smears them to pixel 0.
    SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 1});
    const FrameBuffer& frame = Frame();
    EXPECT_EQ(kRed, frame.GetPixel(50, 50));
    EXPECT_EQ(kRed, frame.GetPixel(28, 50));
    EXPECT_EQ(kBackground, frame.GetPixel(10, 50));
}

TEST_F(RenderTest, NonFiniteVerticesDropOnlyTheirTriangles) {
    SpawnCamera({0, 0, -10});
    Mesh* mesh = QuadMesh(1);
    std::vector<Vector3> vertices = mesh->vertices();
    vertices.emplace_back(std::nanf(""), 0.0f, 0.0f);
    vertices.emplace_back(1e38f, 1e38f, 0.0f);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3, 0, 4, 2, 5, 1, 0});
    SpawnMesh(mesh, Colored(Color::red), {0, 0, 0});
    EXPECT_EQ(100, BoxOf(Frame(), kRed).count);
}

// A shader registered by content keeps the plain rule (colour times vertex colour); the game's
// general shader reads vertex colours as data of its own, so black ones do not darken it.
TEST_F(RenderTest, VertexColoursTintOnlyWhereTheShaderSaysAndBlocksOverrideTheColour) {
    ShaderDescription tinted;
    tinted.name = "Test/VertexTinted";
    tinted.properties = {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}}};
    Material* plain = Material::Create(Shader::Register(tinted));
    plain->SetColor(Color::red);
    SpawnCamera({0, 0, -10});
    Mesh* grey = QuadMesh(2);
    grey->SetColors({Color::gray, Color::gray, Color::gray, Color::gray});
    Mesh* black = QuadMesh(2);
    black->SetColors32(std::vector<Color32>(4, Color32(0, 0, 0, 255)));
    SpawnMesh(grey, plain, {-2, 0, 0});
    SpawnMesh(black, Colored(Color::red), {0, 2, 0});
    MeshRenderer* blocked = SpawnMesh(QuadMesh(2), Colored(Color::red), {2, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue);
    blocked->SetPropertyBlock(&block);
    const FrameBuffer& frame = Frame();
    ExpectNearColor(Color32(128, 0, 0, 255), frame.GetPixel(30, 50));
    EXPECT_EQ(kRed, frame.GetPixel(50, 70));
    EXPECT_EQ(kBlue, frame.GetPixel(70, 50));
}

TEST_F(RenderTest, HiddenRenderersDrawNothing) {
    struct Case {
        const char* name;
        void (*hide)(MeshRenderer&, Camera&);
    };
    const Case cases[] = {
        {"renderer disabled", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
        {"object inactive", [](MeshRenderer& r, Camera&) { r.gameObject()->SetActive(false); }},
        {"layer not in the culling mask",
         [](MeshRenderer& r, Camera& c) {
             r.gameObject()->layer = 3;
             c.cullingMask = ~(1 << 3);
         }},
        {"no material", [](MeshRenderer& r, Camera&) { r.SetSharedMaterial(nullptr); }},
        {"behind the camera",
         [](MeshRenderer& r, Camera&) {
             r.transform()->SetPosition({0, 0, -20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = SpawnCamera({0, 0, -10});
        MeshRenderer* renderer = SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 0});
        EXPECT_EQ(100, BoxOf(Frame(), kRed).count);
        c.hide(*renderer, *camera);
        EXPECT_EQ(0, BoxOf(Frame(), kRed).count);
        Object::DestroyImmediate(renderer->gameObject());
        Object::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(RenderTest, CameraWithTargetTextureDrawsThereAndReadPixelsReadsIt) {
    RenderTexture* target = RenderTexture::Create(20, 20);
    Camera* camera = SpawnCamera({0, 0, -10});
    camera->targetTexture = target;
    SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 0});
    const FrameBuffer& screen = Frame();

    EXPECT_EQ(0, BoxOf(screen, kRed).count) << "the screen is not the camera's target";
    // 20 pixels over 10 units: the cube covers pixels 9 and 10.
    const PixelBox red = BoxOf(target->buffer(), kRed);
    EXPECT_EQ(9, red.minX);
    EXPECT_EQ(10, red.maxX);
    EXPECT_EQ(4, red.count);

    RenderTexture::SetActive(target);
    Texture2D* copy = Texture2D::Create(2, 2);
    copy->ReadPixels(Rect(9, 9, 2, 2), 0, 0);
    RenderTexture::SetActive(nullptr);
    for (Color32 p : copy->pixels32()) EXPECT_EQ(kRed, p);
}

TEST_F(RenderTest, LaterCamerasDrawOverEarlierOnesAndUIPassesComeLast) {
    Camera* back = SpawnCamera({0, 0, -10});
    back->backgroundColor = Color::blue;
    back->cullingMask = 1 << 0;
    Camera* front = SpawnCamera({0, 0, -10});
    front->depth = 1;
    front->backgroundColor = Color::green;  // not shown: the screen was cleared by the first camera
    front->cullingMask = 1 << 1;
    MeshRenderer* cube = SpawnMesh(CubeMesh(), Colored(Color::red), {0, 0, 0});
    cube->gameObject()->layer = 1;
    std::vector<Color32> seenByUI;
    RenderSystem::AddUIPass([&](FrameBuffer& screen) {
        seenByUI.push_back(screen.GetPixel(50, 50));
        screen.SetPixel(0, 0, Color32(1, 2, 3, 255));
    });
    const FrameBuffer& frame = Frame();
    EXPECT_EQ(kBlue, frame.GetPixel(10, 10));
    EXPECT_EQ(kRed, frame.GetPixel(50, 50));
    ASSERT_EQ(1u, seenByUI.size());
    EXPECT_EQ(kRed, seenByUI[0]);
    EXPECT_EQ(Color32(1, 2, 3, 255), frame.GetPixel(0, 0));
}

TEST_F(RenderTest, DrawsOnlyWhenAFrameIsWantedAndAgainAfterReinstalling) {
    SpawnCamera({0, 0, -10});
    Engine::SetRenderEnabled(false);
    world.Step();
    EXPECT_EQ(0, RenderSystem::framesRendered());
    Engine::SetRenderEnabled(true);
    world.Step();
    EXPECT_EQ(1, RenderSystem::framesRendered());

    Engine::Reset();
    EXPECT_FALSE(RenderSystem::isInstalled());
    Engine::SetRenderEnabled(true);
    world.Step();
    EXPECT_EQ(0, RenderSystem::framesRendered());
    RenderSystem::Install();
    world.Step();
    EXPECT_EQ(1, RenderSystem::framesRendered());
}

TEST_F(RenderTest, AFrameAskedForIsDrawnOnceWithDrawingOff) {
    SpawnCamera({0, 0, -10});
    Engine::SetRenderEnabled(false);
    // Asked before the rendering phase: that frame. Asked after it (at the frame's end): the next one.
    bool askBefore = false;
    bool askAtEnd = false;
    Engine::AddPhaseHook(EnginePhase::Animators, [&] {
        if (askBefore) RequestRender();
        askBefore = false;
    });
    Engine::AddPhaseHook(EnginePhase::EndOfFrame, [&] {
        if (askAtEnd) RequestRender();
        askAtEnd = false;
    });
    world.Step();
    EXPECT_EQ(0, RenderSystem::framesRendered());
    askBefore = true;
    world.Step();
    EXPECT_EQ(1, RenderSystem::framesRendered());
    world.Step();
    EXPECT_EQ(1, RenderSystem::framesRendered()) << "a request is for one frame";
    askAtEnd = true;
    world.Step();
    EXPECT_EQ(1, RenderSystem::framesRendered());
    EXPECT_TRUE(RenderRequested());
    world.Step();
    EXPECT_EQ(2, RenderSystem::framesRendered());
    EXPECT_FALSE(RenderRequested());
}

}  // namespace
