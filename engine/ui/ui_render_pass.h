#pragma once
// UIRenderPass: draws the canvases over the finished camera image, through the render system's UI pass.
// Each drawn frame: the canvas update (scalers, rectangles, pending layouts), then every canvas drawn
// apart in sorting order, each graphic's mesh transformed to screen pixels and rasterised with its
// texture, its tint, the canvas groups' alpha and its masks' clip. Axis-aligned quads (images, glyphs)
// take the rasteriser's rectangle path; other geometry its triangle path.
//
// Installed by the first canvas to be enabled; Engine::Reset removes it with the render system's passes.

namespace engine {

class FrameBuffer;

class UIRenderPass {
  public:
    static void Install();
    static bool isInstalled();
    /// Draws every canvas into the target now.
    static void Draw(FrameBuffer& target);
};

}  // namespace engine
