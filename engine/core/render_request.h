#pragma once
// A frame the host would not draw can still be asked for: a screen capture that reads the finished
// frame asks before the rendering phase, and that frame is drawn whatever Engine::SetRenderEnabled
// says. A request made after the phase is for the next frame.

namespace engine {

void RequestRender();
/// Whether the frame being run (or, after its rendering phase, the next one) was asked for.
bool RenderRequested();

}  // namespace engine
