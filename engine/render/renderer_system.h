#pragma once
// RenderSystem: draws a frame when one is wanted. In the Render phase (only when
// Engine::renderEnabled()), every enabled camera in depth order draws the mesh renderers it sees
// into its target (the screen's FrameBuffer, or its render texture) and then gets its after-render
// callbacks; then the UI passes draw over the screen.
//
// Clearing: the first camera to draw into a target in a frame clears it to its background colour;
// later cameras on the same target clear depth only, so they draw over it. A screen that no camera
// drew is cleared to opaque black. Camera::Render() draws that one camera at once, clearing first.
//
// Threads: the cameras' rasteriser fills its tiles on a worker pool of the render system's own (the
// pixels are the same as on one thread). The pool is made on first use with one thread fewer than
// the machine has cores, and lives until the process ends.

#include <functional>

namespace engine {

class Camera;
class FrameBuffer;
class WorkerPool;

class RenderSystem {
  public:
    /// Adds the Render-phase hook and the camera's render hook. Calling it again is harmless;
    /// Engine::Reset removes the hooks, so call it again after a reset.
    static void Install();
    static bool isInstalled();

    /// Draws every camera and the UI passes now (what the Render-phase hook runs).
    static void RenderFrame();
    /// Clears the camera's target and draws that camera alone.
    static void RenderCamera(Camera& camera);

    using UIPass = std::function<void(FrameBuffer& screen)>;
    /// Called after the cameras of each frame, in the order added. Returns an id.
    static int AddUIPass(UIPass pass);
    static void RemoveUIPass(int id);

    /// Frames drawn since the last reset.
    static int framesRendered();

    /// Worker threads that help fill each frame's tiles; 0 fills on the calling thread alone. Unset,
    /// one fewer than the machine's cores. A new positive count replaces the pool (between frames only).
    static void SetWorkerThreads(int count);
    static int workerThreads();
    /// The pool the cameras' rasteriser uses, made now when needed; null with 0 worker threads.
    /// Other rasterisers of the frame (the UI's) may hand their tiles to it too.
    static WorkerPool* workerPool();
};

}  // namespace engine
