// BM_UIMenuFrame: the UI pass alone at the game's screen size (1080 x 1920), for a menu of 40 graphics
// and 10 labels: twelve textured buttons with their icons, sixteen badges, and the buttons' labels
// (goal: under 1 ms and no allocation per steady frame). BM_UIMenuFrameOverBackdrop is the same menu
// with two badges given up for a half-transparent full-screen dim and an opaque panel behind the
// buttons, which touches every pixel of the screen twice more. "allocs/frame" counts heap allocations
// in steady frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/material.h"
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

BENCHMARK(BM_UIMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIMenuFrameOverBackdrop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
