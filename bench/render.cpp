// One frame of the software renderer at the game's screen size (1080 x 1920) with about 10,000
// triangles: a level-like field of vertex-coloured cubes seen from an isometric orthographic camera,
// and the same field through a perspective camera, each with a few blended panels over it.
// "allocs/frame" counts heap allocations in steady frames, which should stay at 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_system.h"
#include "engine/render/shader.h"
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

}  // namespace

BENCHMARK(BM_RenderFrameOrthographic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFramePerspective)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
