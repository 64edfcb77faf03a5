#pragma once
// GUIPass: runs the immediate-mode GUI once a drawn frame, after the cameras and the UI canvases, and
// draws what its repaint recorded into the finished frame. Clients are visited in the order they
// joined, while their behaviour is active and enabled; a destroyed behaviour leaves on its own.

#include "engine/core/object.h"

namespace engine {

class Behaviour;
class FrameBuffer;

/// A component's GUI step, called once for each event of a pass; it reads Event::current().
class IGUIClient {
  public:
    virtual ~IGUIClient() = default;
    virtual void OnGUI() = 0;
};

class GUIPass {
  public:
    /// Joins the pass (again: no change).
    static void Add(Behaviour& owner, IGUIClient& client);
    static void Remove(const IGUIClient& client);
    static int clientCount();

    /// One pass: layout, the scripted presses' mouse-up, repaint. The render system calls it each drawn
    /// frame after the canvases and the immediate-mode lines; tests call it by hand.
    static void Run();
    /// Draws the latest repaint's textures over the buffer, alpha-blended where asked.
    static void Draw(FrameBuffer& target);
};

}  // namespace engine
