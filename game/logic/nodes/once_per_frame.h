#pragma once
// OncePerFrame: lets a node that adds the frame time in its Tick advance once per engine frame. The
// sequencer ticks a running node again whenever its pass restarts after another node finished, so a
// frame in which other nodes finish would otherwise move such a node on several times.

#include "engine/core/time.h"

namespace GameLogic {

class OncePerFrame {
  public:
    /// Called at the node's start: the start's frame counts as advanced (the start shows progress 0).
    /// Between frames the frame count already names the next frame, which must still advance.
    void Reset() {
        _lastFrame = engine::Time::inFrame() ? engine::Time::frameCount() : engine::Time::frameCount() - 1;
    }
    /// True the first time it is asked in a frame after the start's.
    bool Take() {
        const int frame = engine::Time::frameCount();
        if (frame == _lastFrame) return false;
        _lastFrame = frame;
        return true;
    }

  private:
    int _lastFrame = -1;
};

}  // namespace GameLogic
