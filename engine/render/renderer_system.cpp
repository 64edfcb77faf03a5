#include "engine/render/renderer_system.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/threading/worker_pool.h"

// The one file of the renderer that talks to cameras.

namespace engine {
namespace {

// Shared, so the per-frame copy of the list copies pointers, not the functions (which could allocate).
struct UIPassEntry {
    int id;
    std::shared_ptr<RenderSystem::UIPass> pass;
};

struct State {
    bool installed = false;
    int frames = 0;
    int nextUIPassId = 1;
    std::vector<UIPassEntry> uiPasses;
    std::vector<UIPassEntry> uiScratch;
    std::vector<Camera*> cameraScratch;
    std::vector<Ref<Camera>> cameras;
    std::vector<const FrameBuffer*> clearedThisFrame;
    std::vector<std::int64_t> warnedCameras;
    DrawList drawList;
    Rasterizer rasterizer;
};

// Process-wide, outside State: threads are not remade at every engine reset.
struct Workers {
    int count = -1;  // -1 until set or first used
    std::unique_ptr<WorkerPool> pool;
};

Workers& W() {
    static Workers workers;
    return workers;
}

int DefaultWorkerThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? static_cast<int>(cores) - 1 : 0;
}

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] {
            auto& s = S();
            s.installed = false;
            s.frames = 0;
            s.uiPasses.clear();
            s.cameras.clear();
            s.warnedCameras.clear();
        });
    }
    return state;
}

// The buffer the camera draws into, or null when its target cannot be drawn into.
FrameBuffer* TargetOf(Camera& camera) {
    if (!camera.targetTexture.WasSet() || camera.targetTexture == nullptr) return &FrameBuffer::Screen();
    if (auto* texture = dynamic_cast<RenderTexture*>(camera.targetTexture.Get())) return &texture->buffer();
    auto& warned = S().warnedCameras;
    if (std::find(warned.begin(), warned.end(), camera.GetInstanceID()) == warned.end()) {
        warned.push_back(camera.GetInstanceID());
        Log::Error("RenderSystem: camera '" + camera.name +
                       "' targets a texture that is not a RenderTexture; it draws nothing until one is set",
                   &camera);
    }
    return nullptr;
}

// Clears (colour too when asked) and draws the camera's view; the pixels are in the target on return.
void Draw(Camera& camera, FrameBuffer& target, bool clearColor) {
    auto& s = S();
    RenderView view;
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.cullingMask = camera.cullingMask;
    s.drawList.Build(view);
    const Rect r = camera.pixelRect();
    PixelRect viewport{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                       static_cast<int>(r.height)};
    RasterClear clear;
    clear.color = clearColor;
    clear.colorValue = static_cast<Color32>(camera.backgroundColor);
    clear.depth = true;
    s.rasterizer.SetWorkerPool(RenderSystem::workerPool());
    s.rasterizer.Begin(target, viewport, clear);
    s.drawList.Draw(s.rasterizer);
    s.rasterizer.Flush();
}

void RenderOnce(Camera& camera) {
    RenderSystem::RenderCamera(camera);
}

}  // namespace

void RenderSystem::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::AddPhaseHook(EnginePhase::Render, [] { RenderFrame(); });
    Camera::SetRenderHook(&RenderOnce);
}

bool RenderSystem::isInstalled() {
    return S().installed;
}

void RenderSystem::RenderFrame() {
    auto& s = S();
    FrameBuffer& screen = FrameBuffer::Screen();
    s.cameraScratch.resize(static_cast<std::size_t>(Camera::allCamerasCount()));
    const int count = Camera::GetAllCameras(s.cameraScratch);
    // Refs, because an after-render callback may destroy a camera still to come.
    s.cameras.assign(s.cameraScratch.begin(), s.cameraScratch.begin() + count);
    s.clearedThisFrame.clear();
    // Trails grow once per drawn frame, whatever the number of cameras.
    for (const Ref<TrailRenderer>& ref : TrailRenderer::all()) {
        TrailRenderer* trail = ref.Get();
        if (trail != nullptr && trail->gameObject() != nullptr && trail->gameObject()->activeInHierarchy())
            trail->AddPoint(trail->transform()->position(), Time::time());
    }
    for (const Ref<Camera>& ref : s.cameras) {
        Camera* camera = ref.Get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        FrameBuffer* target = TargetOf(*camera);
        if (target == nullptr || target->empty()) continue;
        const bool first = std::find(s.clearedThisFrame.begin(), s.clearedThisFrame.end(), target) ==
                           s.clearedThisFrame.end();
        if (first) s.clearedThisFrame.push_back(target);
        Draw(*camera, *target, first);
        camera->InvokeAfterRender();
    }
    if (std::find(s.clearedThisFrame.begin(), s.clearedThisFrame.end(), &screen) ==
        s.clearedThisFrame.end()) {
        screen.Clear(Color32(0, 0, 0, 255));
        screen.ClearDepth();
    }
    // Passes may add or remove passes; walk a copy (the scratch keeps its storage between frames).
    s.uiScratch.assign(s.uiPasses.begin(), s.uiPasses.end());
    for (auto& entry : s.uiScratch) (*entry.pass)(screen);
    s.uiScratch.clear();
    // The developer overlays last: immediate-mode lines and quads, then the immediate-mode GUI.
    GL::DrawRecorded(screen);
    GUIPass::Run();
    GUIPass::Draw(screen);
    ++s.frames;
}

void RenderSystem::RenderCamera(Camera& camera) {
    FrameBuffer* target = TargetOf(camera);
    if (target == nullptr || target->empty()) return;
    Draw(camera, *target, true);
    camera.InvokeAfterRender();
}

int RenderSystem::AddUIPass(UIPass pass) {
    auto& s = S();
    int id = s.nextUIPassId++;
    s.uiPasses.push_back({id, std::make_shared<UIPass>(std::move(pass))});
    return id;
}

void RenderSystem::RemoveUIPass(int id) {
    std::erase_if(S().uiPasses, [id](const UIPassEntry& e) { return e.id == id; });
}

int RenderSystem::framesRendered() {
    return S().frames;
}

void RenderSystem::SetWorkerThreads(int count) {
    auto& w = W();
    w.count = std::max(0, count);
    // 0 leaves an idle pool in place, so going back to the same count does not start threads again.
    if (w.count > 0 && w.pool && w.pool->ThreadCount() != static_cast<std::size_t>(w.count)) {
        S().rasterizer.SetWorkerPool(nullptr);
        w.pool.reset();
    }
}

int RenderSystem::workerThreads() {
    auto& w = W();
    if (w.count < 0) w.count = DefaultWorkerThreads();
    return w.count;
}

WorkerPool* RenderSystem::workerPool() {
    auto& w = W();
    if (workerThreads() == 0) return nullptr;
    if (!w.pool) w.pool = std::make_unique<WorkerPool>(static_cast<std::size_t>(w.count));
    return w.pool.get();
}

}  // namespace engine
