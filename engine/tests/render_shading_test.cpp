// The renderer's stand-in for the game's general shader and the other things it draws: textures with
// offset, scale and cross-fade, glow, blending over opaque surfaces, particle systems, lines and
// trails.

#include <gtest/gtest.h>

#include <ostream>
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
#include "engine/render/trail_renderer.h"
#include "testkit/test_world.h"

namespace engine {
// googletest finds this overload through the argument's type, so it must be declared in Color32's
// own namespace. With it in sight, a failed colour comparison is printed through it instead of as
// raw bytes.
void PrintTo(Color32 c, std::ostream* os);
}  // namespace engine

using namespace engine;

namespace {

// 100 x 100 pixels over an orthographic half-height of 5: ten pixels per world unit, and the world
// origin at pixel (50, 50).
constexpr int kScreen = 100;
const Color32 kBlack(0, 0, 0, 255);

/// A square of the given side in the XY plane facing the camera, with UVs 0..1 from its bottom-left.
Mesh* QuadMesh(float side) {
    Mesh* mesh = Mesh::Create("Quad");
    const float h = side / 2;
    // Corners run bottom-left, top-left, top-right, bottom-right, and the UV list has to keep the
    // same order. Both triangles share the diagonal from corner 0 to corner 2. For a side of 4, h
    // is 2 and the quad covers 40 pixels each way.
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

// The default of -1 goes to SetRenderQueue unchanged; the blending test passes
// RenderQueue::Transparent instead for its half-transparent quads.
Material* Uber(Color color, int queue = -1) {
    Material* m = Material::Create(Shader::Find(Shader::kUberName));
    m->SetColor(color);
    m->SetRenderQueue(queue);
    return m;
}

/// A 4 x 4 texture whose texel (x, y) is (60 x + 10, 60 y + 10, 7, 255).
Texture2D* Checker() {
    Texture2D* texture = Texture2D::Create(4, 4);
    // Red grows with x and green with y, so one sampled colour tells exactly which texel was read.
    // The largest value is 60 * 3 + 10 = 190, which fits in a byte.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y,
                              Color32(static_cast<std::uint8_t>(60 * x + 10),
                                      static_cast<std::uint8_t>(60 * y + 10), 7, 255));
    return texture;
}

Texture2D* Plain(Color32 color) {
    Texture2D* texture = Texture2D::Create(2, 2);
    // The vector holds one entry for each of the 2 x 2 texels. With a single colour throughout,
    // the sampled value does not depend on the UV.
    texture->SetPixels32(std::vector<Color32>(4, color));
    return texture;
}

// Compares red, green and blue but not alpha. The tolerance of 1 absorbs rounding, as half of 255
// may come out as 127 or 128.
void ExpectNear(Color32 expected, Color32 actual, int tolerance = 1) {
    EXPECT_NEAR(expected.r, actual.r, tolerance);
    EXPECT_NEAR(expected.g, actual.g, tolerance);
    EXPECT_NEAR(expected.b, actual.b, tolerance);
}

// Counts covered pixels by comparing with the background, so a surface drawn in exactly the
// background colour would count as nothing.
int CountNot(const FrameBuffer& frame, Color32 background) {
    int count = 0;
    for (Color32 p : frame.color()) count += p != background ? 1 : 0;
    return count;
}

// Gives each test its own world with a camera ten units back on z, looking at the XY plane.
// Smaller z is therefore nearer to the camera, which the blending test relies on.
class ShadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(kScreen, kScreen);
        RenderSystem::Install();
        Engine::SetRenderEnabled(true);
        camera = world.Spawn<Camera>("Camera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = Color::black;
    }
    // The screen size is static state that outlives the fixture, so it is put back before the next
    // test runs.
    void TearDown() override { Screen::ResetForTests(); }

    // The material is attached as the shared one, so a test can change it after spawning and see
    // the change in the next frame.
    MeshRenderer* SpawnMesh(Mesh* mesh, Material* material, Vector3 position) {
        GameObject* object = world.Create("Mesh");
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Steps the world once and hands out the screen buffer by reference, not a copy. Finish the
    // checks on one frame before calling this again. Each call also moves particles and trails on
    // by a step.
    const FrameBuffer& Frame() {
        world.Step();
        return FrameBuffer::Screen();
    }

    testkit::TestWorld world;
    Camera* camera = nullptr;
};

// The quad spans pixels 30..69; with scale 0.5 and offset (0.5, 0) its UVs reach texels 2..3 across
// and 0..1 up, each texel covering 20 pixels.
TEST_F(ShadingTest, TexturedMaterialSamplesTheMainTextureThroughItsOffsetAndScale) {
    Material* material = Uber(Color::white);
    material->EnableKeyword("TEXTURE_ON");
    material->SetMainTexture(Checker());
    // Trace for pixel (35, 35): it lies 5.5 / 40 = 0.1375 into the quad, so u = 0.5 + 0.5 * 0.1375
    // = 0.569, which is texel 2 and red 130. Its v is 0.069, texel row 0, green 10. Pixel 65 lands
    // in texel 3 across and row 1 up. The exact comparisons also rule out mixing of neighbouring
    // texels.
    material->SetTextureScale("_MainTex", {0.5f, 0.5f});
    material->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    SpawnMesh(QuadMesh(4), material, {0, 0, 0});
    const FrameBuffer& frame = Frame();
    EXPECT_EQ(Color32(130, 10, 7, 255), frame.GetPixel(35, 35));
    EXPECT_EQ(Color32(190, 10, 7, 255), frame.GetPixel(65, 35));
    EXPECT_EQ(Color32(190, 70, 7, 255), frame.GetPixel(65, 65));
    // Pixel 25 is left of the quad's first column at 30, so the background shows.
    EXPECT_EQ(kBlack, frame.GetPixel(25, 50));

    material->DisableKeyword("TEXTURE_ON");  // without the keyword the texture is not read
    EXPECT_EQ(Color32(255, 255, 255, 255), Frame().GetPixel(35, 35));
}

TEST_F(ShadingTest, LerpValueCrossFadesTheTwoTexturesAndGlowBrightens) {
    struct Case {
        const char* name;
        float lerp;
        float glow;
        bool texture;
        Color32 expected;
    };
    const Color32 first(0, 40, 200, 255), second(200, 100, 0, 255);
    // The halfway row is the plain mean: (0 + 200) / 2, (40 + 100) / 2, (200 + 0) / 2. At glow 1
    // the expected channels move about 45% of the way to 255: 0 becomes 114, 40 becomes 136, 200
    // becomes 224, and the untextured 0.2 grey goes from 51 to 143.
    const Case cases[] = {
        {"first texture", 0.0f, 0.0f, true, first},
        {"halfway: the average", 0.5f, 0.0f, true, Color32(100, 70, 100, 255)},
        {"second texture", 1.0f, 0.0f, true, second},
        {"glow over a texture", 0.0f, 1.0f, true, Color32(114, 136, 224, 255)},
        {"glow over a colour", 0.0f, 1.0f, false, Color32(143, 143, 143, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material* material = Uber(c.texture ? Color::white : Color(0.2f, 0.2f, 0.2f, 1.0f));
        if (c.texture) material->EnableKeyword("TEXTURE_ON");
        // Switched on for all the cases, so the three with a glow amount of 0 also show that zero
        // glow leaves the colour alone.
        material->EnableKeyword("GLOW_ON");
        material->SetMainTexture(Plain(first));
        material->SetTexture("_MainTexLerpTex", Plain(second));
        material->SetFloat("_MainTexLerpValue", c.lerp);
        material->SetFloat("_GlowAmount", c.glow);
        MeshRenderer* quad = SpawnMesh(QuadMesh(4), material, {0, 0, 0});
        ExpectNear(c.expected, Frame().GetPixel(50, 50));
        // All cases draw at the same place and depth, so a quad left behind would compete with the
        // next one for pixel (50, 50).
        Object::DestroyImmediate(quad->gameObject());
    }
}

TEST_F(ShadingTest, TransparentSurfacesBlendOverOpaqueOnesAndEachOtherBackToFront) {
    struct Case {
        const char* name;
        bool nearFirst;
    };
    // Both creation orders must give the same picture, which shows that depth and not spawn order
    // decides how the quads are blended.
    for (const Case& c : {Case{"near one made first", true}, Case{"far one made first", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        // The blue backdrop covers pixels 10..89. Red covers 20..59 and green 40..79 across, so
        // pixel 35 sees red alone, 65 green alone and 50 both.
        made.push_back(SpawnMesh(QuadMesh(8), Uber(Color::blue), {0, 0, 2})->gameObject());
        auto nearQuad = [&] {
            made.push_back(
                SpawnMesh(QuadMesh(4), Uber(Color(0, 1, 0, 0.5f), RenderQueue::Transparent), {1, 0, -1})
                    ->gameObject());
        };
        auto farQuad = [&] {
            made.push_back(
                SpawnMesh(QuadMesh(4), Uber(Color(1, 0, 0, 0.5f), RenderQueue::Transparent), {-1, 0, 0})
                    ->gameObject());
        };
        if (c.nearFirst) {
            nearQuad();
            farQuad();
        } else {
            farQuad();
            nearQuad();
        }
        const FrameBuffer& frame = Frame();
        ExpectNear(Color32(128, 0, 127, 255), frame.GetPixel(35, 50));  // red over the opaque blue
        ExpectNear(Color32(0, 128, 127, 255), frame.GetPixel(65, 50));  // green over blue
        // Red over blue gives (128, 0, 127); half of that plus half of green gives (64, 128, 64).
        // Blending in the wrong order would give about (128, 64, 64).
        ExpectNear(Color32(64, 128, 64, 255), frame.GetPixel(50, 50));  // green over (red over blue)
        for (GameObject* object : made) Object::DestroyImmediate(object);
    }
}

TEST_F(ShadingTest, APlayingParticleSystemShowsInItsStartColourAndAStoppedOneDoesNot) {
    ParticleSystem* system = world.Spawn<ParticleSystem>("Ping");
    system->main.startColor = Color::green;
    system->main.startSize = 1.0f;
    system->main.startSpeed = 0.0f;  // every quad at the centre
    system->Play();
    world.Step();
    const FrameBuffer& playing = Frame();
    EXPECT_EQ(Color32(0, 255, 0, 255), playing.GetPixel(50, 50));
    // With zero speed the particles lie on top of each other, so the covered area stays 10 x 10
    // pixels however many there are.
    EXPECT_EQ(100, CountNot(playing, kBlack)) << "a one-unit quad, ten pixels a side";

    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(0, CountNot(Frame(), kBlack));

    // Speed 2 for 0.5 s is one unit, or ten pixels, hence the checks at (60, 50) and (50, 60). A
    // quad centred there reaches inwards to five pixels from the middle, so the centre stays
    // black. The extra step that Frame makes moves the ring slightly, well within a quad's half
    // size.
    system->main.startSpeed = 2.0f;  // after 0.5 s the ring is one unit out
    system->Play();
    for (int i = 0; i < 30; ++i) world.Step();
    const FrameBuffer& ring = Frame();
    EXPECT_EQ(kBlack, ring.GetPixel(50, 50));
    EXPECT_EQ(Color32(0, 255, 0, 255), ring.GetPixel(60, 50));
    EXPECT_EQ(Color32(0, 255, 0, 255), ring.GetPixel(50, 60));
}

TEST_F(ShadingTest, LinesAndTrailsDrawAsStripsOfTheirWidth) {
    LineRenderer* line = world.Spawn<LineRenderer>("Line");
    line->SetSharedMaterial(Uber(Color::red));
    line->SetPositions(std::vector<Vector3>{{-2, 2, 0}, {2, 2, 0}});
    // The drawn width is the end width times the multiplier: 1.0 * 0.6 = 0.6 units, or 6 pixels.
    line->startWidth = line->endWidth = 1.0f;
    line->widthMultiplier = 0.6f;  // 6 pixels across

    TrailRenderer* trail = world.Spawn<TrailRenderer>("Trail");
    trail->SetSharedMaterial(Uber(Color::blue));
    trail->startWidth = trail->endWidth = 0.4f;
    // Long enough that no point ages out while the loop below runs.
    trail->time = 10.0f;
    // Nine steps take x from -2 to 2 in halves, leaving at least nine points along y = -2, which
    // is pixel row 30.
    for (int i = 0; i <= 8; ++i) {
        trail->transform()->SetPosition({-2.0f + 0.5f * i, -2, 0});
        world.Step();
    }
    const FrameBuffer& frame = Frame();
    int lineRows = 0;
    // Counts down one column and compares with pure red, so the blue trail crossing the same
    // column is left out.
    for (int y = 0; y < kScreen; ++y) lineRows += frame.GetPixel(50, y) == Color32(255, 0, 0, 255) ? 1 : 0;
    EXPECT_EQ(6, lineRows);
    EXPECT_EQ(Color32(255, 0, 0, 255), frame.GetPixel(31, 70));
    EXPECT_EQ(kBlack, frame.GetPixel(28, 70));

    int trailRows = 0;
    for (int y = 0; y < kScreen; ++y) trailRows += frame.GetPixel(40, y) == Color32(0, 0, 255, 255) ? 1 : 0;
    EXPECT_EQ(4, trailRows);
    EXPECT_EQ(Color32(0, 0, 255, 255), frame.GetPixel(31, 30)) << "the trail reaches back to where it began";
    EXPECT_GE(trail->positionCount(), 9);

    trail->time = 0.0f;  // every older point ages out, and one point alone draws nothing
    trail->transform()->SetPosition({3, -2, 0});
    EXPECT_EQ(kBlack, Frame().GetPixel(40, 30));
}

}  // namespace
