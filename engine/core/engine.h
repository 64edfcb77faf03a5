#pragma once
// Engine: the frame loop. Step() runs one frame in this order:
//   1 clocks, input snapshot        2 pending scene loads      3 main-thread dispatch queue
//   4 pending Starts                5 fixed steps for the accumulated scaled time (FixedUpdate,
//                                     fixed-step routines, then 2-D bodies)
//   6 Update                        7 routines                 8 animators
//   9 LateUpdate                   10 layout, render, after-render, capture
//  11 end-of-frame routines        12 deferred destruction, then the frame count goes up.
// Systems of the engine plug into the phases that are not the engine's own through hooks.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class EnginePhase {
    Input,           // after the clocks, before scene loads
    Dispatch,        // main-thread queue
    AfterFixedStep,  // after each fixed step's callbacks and routines (2-D bodies)
    Animators,
    Render,      // layout, render, after-render, capture
    EndOfFrame,  // after end-of-frame routines, before destruction
    Count
};

class Engine {
  public:
    /// Runs one frame.
    static void Step();
    static void Step(int frames);
    /// Steps until the condition holds or maxFrames ran; true when it held.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    /// A hook called in the phase each frame, in the order hooks were added. Returns an id.
    static int AddPhaseHook(EnginePhase phase, std::function<void()> hook);
    static void RemovePhaseHook(int id);

    /// Whether this frame draws (set by the host: every N frames, or when a capture is asked for).
    static void SetRenderEnabled(bool enabled);
    static bool renderEnabled();

    // Application notices, injected between frames.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    /// Quit notices, then everything is disabled and destroyed.
    static void Quit();
    static bool quitRequested();

    /// Tears the world down and resets every process-wide engine state (tests, host restart).
    static void Reset();
    /// Called by Reset, in the order added: other libraries' process-wide state.
    static void AddResetHook(std::function<void()> hook);
};

}  // namespace engine
