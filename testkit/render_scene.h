#pragma once
// The renderer's benchmark scene, shared by the render benchmark and the tests that hold the
// parallel path to the one-thread path: at the game's screen size (1080 x 1920), a level-like field of
// 29 x 29 lit cubes (12 triangles each), one in three pushed back so depth order matters, under a
// three-quarter view, with four blended panels over it: 10,100 triangles.

namespace testkit {

struct RenderBenchScene {
    static constexpr int kGrid = 29;
    static constexpr int kPanels = 4;
    static constexpr int kTriangles = kGrid * kGrid * 12 + kPanels * 2;

    /// Sets the screen size, installs the renderer and builds the scene into the current engine.
    /// orthographic false gives the same view through a 60-degree perspective camera.
    static void Build(bool orthographic);
};

}  // namespace testkit
