// One frame of the software renderer at the game's screen size (1080 x 1920) with about 10,000
// triangles: a level-like field of vertex-coloured cubes seen from an isometric orthographic camera,
// and the same field through a perspective camera, each with a few blended panels over it.
// "allocs/frame" counts heap allocations in steady frames, which should stay at 0.
//
// BM_UIMenuFrame: the UI pass alone over the same screen, for a menu of 40 graphics and 10 labels:
// twelve textured buttons with their icons, sixteen badges, and the buttons' labels (goal: under 1 ms
// and no allocation per steady frame). BM_UIMenuFrameOverBackdrop is the same menu with two badges
// given up for a half-transparent full-screen dim and an opaque panel behind the buttons, which
// touches every pixel of the screen twice more.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_system.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_pass.h"
#include "testkit/counting_allocator.h"

using namespace engine;

namespace {

constexpr int kGrid = 29;  // 29 x 29 cubes of 12 triangles: 10,092 triangles
constexpr int kPanels = 4;
constexpr float kSpacing = 0.6f;

Mesh* Cube() {
    Mesh* mesh = Mesh::Create("Cube");
    std::vector<Vector3> v;
    std::vector<Color> colors;
    for (int i = 0; i < 8; ++i) {
        v.emplace_back((i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f);
        colors.emplace_back(0.5f + 0.5f * (i & 1), 0.5f + 0.25f * ((i >> 1) & 1), 1.0f, 1.0f);
    }
    mesh->SetVertices(v);
    mesh->SetColors(colors);
    mesh->SetTriangles(std::vector<int>{0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                        2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
    return mesh;
}

Mesh* Panel() {
    Mesh* mesh = Mesh::Create("Panel");
    mesh->SetVertices({{-3, -4, 0}, {-3, 4, 0}, {3, 4, 0}, {3, -4, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

void Spawn(Mesh* mesh, Material* material, Vector3 position, Quaternion rotation = Quaternion::identity) {
    GameObject* object = GameObject::Create("Mesh");
    object->transform()->SetPositionAndRotation(position, rotation);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

// The field stands in the XY plane, one cube in three pushed back, so depth order matters.
void BuildScene(bool orthographic) {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    RenderSystem::Install();
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 9.6f;
    camera->fieldOfView = 60.0f;
    const Quaternion look = Quaternion::Euler(20.0f, 30.0f, 0.0f);
    camera->transform()->SetPositionAndRotation(look * Vector3(0, 0, -17.0f), look);

    Shader* uber = Shader::Find(Shader::kUberName);
    Material* solid = Material::Create(uber);
    solid->SetColor(Color(0.9f, 0.8f, 0.7f, 1.0f));
    Mesh* cube = Cube();
    const float half = (kGrid - 1) * kSpacing * 0.5f;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
            Spawn(cube, solid, {x * kSpacing - half, (y * kSpacing - half) * 1.6f, ((x + y) % 3) * 0.4f});

    Material* glass = Material::Create(uber);
    glass->SetColor(Color(0.2f, 0.4f, 1.0f, 0.4f));
    glass->SetRenderQueue(RenderQueue::Transparent);
    Mesh* panel = Panel();
    for (int i = 0; i < kPanels; ++i) Spawn(panel, glass, {-4.5f + 3.0f * i, 0, -2.0f - i}, look);
}

void RenderFrame(benchmark::State& state, bool orthographic) {
    BuildScene(orthographic);
    RenderSystem::RenderFrame();  // first frame sizes the buffers
    const testkit::AllocationScope allocations;
    for (auto _ : state) RenderSystem::RenderFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["triangles"] = kGrid * kGrid * 12 + kPanels * 2;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Engine::Reset();
}

void BM_RenderFrameOrthographic(benchmark::State& state) {
    RenderFrame(state, true);
}
void BM_RenderFramePerspective(benchmark::State& state) {
    RenderFrame(state, false);
}

// ---- UI menu ---------------------------------------------------------------------------------------

constexpr int kMenuButtons = 12;

RectTransform* MenuRect(GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create("Element", parent->transform());
    auto* rect = RectTransform::Ensure(object);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* MenuImage(GameObject* parent, Vector2 position, Vector2 size, Color color, Sprite* sprite = nullptr) {
    auto* image = MenuRect(parent, position, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

/// A rounded button face: opaque inside, soft alpha towards the rim.
Sprite* ButtonSprite() {
    constexpr int kSize = 64;
    Texture2D* texture = Texture2D::Create(kSize, kSize);
    std::vector<Color32> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = std::max(0.0f, std::abs(x - 31.5f) - 20.0f),
                        dy = std::max(0.0f, std::abs(y - 31.5f) - 20.0f);
            const float edge = std::clamp(12.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            pixels.emplace_back(255, 255, 255, static_cast<std::uint8_t>(edge * 255.0f));
        }
    texture->SetPixels32(pixels);
    return Sprite::Create(texture, Rect(0, 0, kSize, kSize));
}

void BuildMenu(bool backdrop) {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("Menu");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->Handle();
    Sprite* face = ButtonSprite();
    int graphics = 0;
    if (backdrop) {
        MenuImage(root, {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
        MenuImage(root, {0, 0}, {900, 1500}, Color(0.95f, 0.92f, 0.85f, 1));
        graphics += 2;
    }
    for (int i = 0; i < kMenuButtons; ++i) {
        const float y = 600.0f - 110.0f * i;
        MenuImage(root, {0, y}, {760, 96}, Color(0.85f, 0.45f, 0.3f, 1), face);
        MenuImage(root, {-300, y}, {72, 72}, Color(1, 1, 1, 0.9f), face);
        graphics += 2;
        if (i < 10) {
            auto* label = MenuRect(root, {40, y}, {560, 80})->gameObject()->AddComponent<Text>();
            label->text = "Menu entry " + std::to_string(i + 1);
            label->fontSize = 44;
            label->alignment = TextAnchor::MiddleLeft;
            label->color = Color(1, 1, 1, 1);
        }
    }
    for (; graphics < 40; ++graphics)
        MenuImage(root, {-380.0f + 40.0f * (graphics % 20), 700.0f + 20.0f * (graphics / 20)}, {24, 24},
                  Color(0.3f, 0.6f, 0.9f, 1));
}

void MenuFrame(benchmark::State& state, bool backdrop) {
    BuildMenu(backdrop);
    FrameBuffer& screen = FrameBuffer::Screen();
    screen.Clear(Color32(40, 40, 40, 255));
    UIRenderPass::Draw(screen);  // first frame: glyphs rasterised, buffers grown
    const testkit::AllocationScope allocations;
    for (auto _ : state) UIRenderPass::Draw(screen);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.counters["graphics"] = 40;
    state.counters["labels"] = 10;
    Engine::Reset();
}

void BM_UIMenuFrame(benchmark::State& state) {
    MenuFrame(state, false);
}
void BM_UIMenuFrameOverBackdrop(benchmark::State& state) {
    MenuFrame(state, true);
}

}  // namespace

BENCHMARK(BM_RenderFrameOrthographic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFramePerspective)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIMenuFrameOverBackdrop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
